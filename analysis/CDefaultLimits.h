// The limits a figure is graded against when the valve sheet gives none: only where the field
// has a common figure (each is listed with its source in the README). Each is a choice a sheet
// overrides.
#pragma once

#include <optional>
#include <string>

#include "analysis/SLimit.h"

class CDefaultLimits {
public:
    // By figure key; empty where there is no default.
    static std::optional<SLimit> For(const std::string& strKey);

    // With a nameplate bench set: how far the measured end may lie from it, as a share of the
    // nameplate's span, before it needs maintenance, and before it is out of specification.
    static constexpr double BENCH_SET_MAINTENANCE_SHARE = 0.05;
    static constexpr double BENCH_SET_OUT_OF_SPECIFICATION_SHARE = 0.10;
};
