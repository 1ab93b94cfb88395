#include "upload/CTextFormat.h"

#include <charconv>

namespace {
// DBL_MAX in fixed notation has 309 digits; room for sign, point and decimals too.
constexpr std::size_t FIXED_BUFFER_SIZE = 400;
constexpr std::size_t DECIMAL_BUFFER_SIZE = 24;
}  // namespace

void CTextFormat::AppendFixed(std::string& strOut, double dValue, int nDecimals) {
    char buffer[FIXED_BUFFER_SIZE];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), dValue, std::chars_format::fixed, nDecimals);
    strOut.append(buffer, result.ptr);
}

std::string CTextFormat::Fixed(double dValue, int nDecimals) {
    std::string strOut;
    AppendFixed(strOut, dValue, nDecimals);
    return strOut;
}

void CTextFormat::AppendDecimal(std::string& strOut, long long nValue) {
    char buffer[DECIMAL_BUFFER_SIZE];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), nValue);
    strOut.append(buffer, result.ptr);
}

std::string CTextFormat::Decimal(long long nValue) {
    std::string strOut;
    AppendDecimal(strOut, nValue);
    return strOut;
}

void CTextFormat::AppendTwoDigits(std::string& strOut, int nValue) {
    strOut += static_cast<char>('0' + nValue / 10 % 10);
    strOut += static_cast<char>('0' + nValue % 10);
}

std::string CTextFormat::PadLeft(const std::string& strText, std::size_t nWidth) {
    if (strText.size() >= nWidth) {
        return strText;
    }
    return std::string(nWidth - strText.size(), ' ') + strText;
}
