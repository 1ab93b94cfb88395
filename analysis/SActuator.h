// What the user may tell about the actuator, so pressures can also be given as forces.
#pragma once

#include <optional>

struct SActuator {
    std::optional<double> fAreaIn2;   // effective diaphragm area, square inches
    std::optional<double> fStrokeIn;  // rated stroke, inches
};
