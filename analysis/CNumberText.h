// Numbers in the texts the analysis writes (notes, the reader's messages): the same under any
// locale, which a Qt program sets from the environment, and never "-0.0".
#pragma once

#include <string>

class CNumberText {
public:
    // Fixed with nDecimals, or in exponent form when too large to read as digits.
    static std::string Fixed(double fValue, int nDecimals);
};
