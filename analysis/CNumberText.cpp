#include "analysis/CNumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Beyond this a fixed form is a row of digits no one reads.
constexpr double FIXED_LIMIT = 1e15;

}  // namespace

std::string CNumberText::Fixed(double fValue, int nDecimals) {
    if (std::isnan(fValue)) {
        return "nan";
    }
    // A value that rounds to zero is shown without a sign.
    if (std::fabs(fValue) < 0.5 * std::pow(10.0, -nDecimals)) {
        fValue = 0;
    }
    char szText[64];
    const std::chars_format eFormat =
        std::fabs(fValue) < FIXED_LIMIT ? std::chars_format::fixed : std::chars_format::scientific;
    const std::to_chars_result result =
        std::to_chars(szText, szText + sizeof szText, fValue, eFormat, nDecimals);
    return std::string(szText, result.ptr);
}
