#include "analysis/CShownText.h"

#include <cstdio>
#include <cstring>

namespace {

std::string EscapedExcept(const std::string& strText, const char* pszKept) {
    std::string strShown;
    strShown.reserve(strText.size());
    for (const char c : strText) {
        const auto nByte = static_cast<unsigned char>(c);
        if ((nByte < 0x20 || nByte == 0x7F) && (c == '\0' || std::strchr(pszKept, c) == nullptr)) {
            char szHex[8];
            std::snprintf(szHex, sizeof szHex, "\\x%02X", nByte);
            strShown += szHex;
        } else {
            strShown += c;
        }
    }
    return strShown;
}

}  // namespace

std::string CShownText::Escaped(const std::string& strText) {
    return EscapedExcept(strText, "");
}

std::string CShownText::EscapedMessage(const std::string& strText) {
    return EscapedExcept(strText, "\n\t");
}

std::size_t CShownText::Width(const std::string& strShown) {
    std::size_t nWidth = 0;
    for (const char c : strShown) {
        // UTF-8 continuation bytes add no column.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++nWidth;
        }
    }
    return nWidth;
}
