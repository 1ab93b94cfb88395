#include "analysis/CActuatorUnits.h"

#include <cmath>

namespace {

constexpr double MM_PER_IN = 25.4;

struct SUnit {
    const char* pszName;
    double fInches;  // inches (or square inches) in one of the unit
};

std::optional<double> Convert(double fValue, const std::string& strUnit, const SUnit* pUnits,
                              std::size_t nUnits) {
    if (!(fValue > 0) || !std::isfinite(fValue)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < nUnits; ++i) {
        // A value near the largest double overflows in the conversion: no area or stroke.
        const double fInches = fValue * pUnits[i].fInches;
        if (strUnit == pUnits[i].pszName) {
            return std::isfinite(fInches) ? std::optional<double>(fInches) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> CActuatorUnits::AreaIn2(double fValue, const std::string& strUnit) {
    static const SUnit UNITS[] = {
        {"in2", 1},
        {"sqin", 1},
        {"mm2", 1 / (MM_PER_IN * MM_PER_IN)},
        {"cm2", 100 / (MM_PER_IN * MM_PER_IN)},
        {"m2", 1e6 / (MM_PER_IN * MM_PER_IN)},
    };
    return Convert(fValue, strUnit, UNITS, sizeof UNITS / sizeof UNITS[0]);
}

std::optional<double> CActuatorUnits::StrokeIn(double fValue, const std::string& strUnit) {
    static const SUnit UNITS[] = {
        {"in", 1},
        {"mm", 1 / MM_PER_IN},
        {"cm", 10 / MM_PER_IN},
        {"m", 1000 / MM_PER_IN},
    };
    return Convert(fValue, strUnit, UNITS, sizeof UNITS / sizeof UNITS[0]);
}
