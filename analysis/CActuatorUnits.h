// The actuator's area and stroke as a user gives them, a number and a unit, in the inches the
// figures are worked out in.
#pragma once

#include <optional>
#include <string>

class CActuatorUnits {
public:
    // in2 (also sqin), cm2, mm2, m2; empty for another unit or a value not above 0.
    static std::optional<double> AreaIn2(double fValue, const std::string& strUnit);
    // in, mm, cm, m.
    static std::optional<double> StrokeIn(double fValue, const std::string& strUnit);

    static const char* AreaUnits() { return "in2, cm2, mm2 or m2"; }
    static const char* StrokeUnits() { return "in, mm, cm or m"; }
};
