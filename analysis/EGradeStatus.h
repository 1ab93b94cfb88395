// A figure's or a file's status, from best to worst; the names are NAMUR NE 107's.
#pragma once

enum class EGradeStatus { Ok, MaintenanceRequired, OutOfSpecification, Failure };
