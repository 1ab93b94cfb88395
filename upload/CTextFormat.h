// Number formatting that never consults the process locale: the full stop is always the
// decimal mark, so files and texts are the same under any LANG. Results match the C
// library's printf in the "C" locale.
#pragma once

#include <cstddef>
#include <string>

class CTextFormat {
public:
    // "%.Nf": correctly rounded from the exact binary value.
    static void AppendFixed(std::string& strOut, double dValue, int nDecimals);
    static std::string Fixed(double dValue, int nDecimals);
    // "%d"
    static void AppendDecimal(std::string& strOut, long long nValue);
    static std::string Decimal(long long nValue);
    // "%02d" for values 0 to 99.
    static void AppendTwoDigits(std::string& strOut, int nValue);
    // "%Ns": right-aligned in nWidth characters, never cut.
    static std::string PadLeft(const std::string& strText, std::size_t nWidth);
};
