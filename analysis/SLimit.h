// The limits one figure is graded against: above the first it needs maintenance, above the
// second it is out of its specification. Either may be missing.
#pragma once

#include <optional>

struct SLimit {
    std::optional<double> fMaintenance;
    std::optional<double> fOutOfSpecification;
};
