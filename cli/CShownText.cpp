#include "cli/CShownText.h"

#include <cstdio>

std::string CShownText::Escaped(const std::string& strText) {
    std::string strShown;
    strShown.reserve(strText.size());
    for (const char c : strText) {
        const auto nByte = static_cast<unsigned char>(c);
        if (nByte < 0x20 || nByte == 0x7F) {
            char szHex[8];
            std::snprintf(szHex, sizeof szHex, "\\x%02X", nByte);
            strShown += szHex;
        } else {
            strShown += c;
        }
    }
    return strShown;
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
