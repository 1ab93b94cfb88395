#include "cli/CJsonText.h"

std::string CJsonText::FromBytes(const std::string& strBytes) {
    if (IsUtf8(strBytes)) {
        return strBytes;
    }
    std::string strText;
    for (const char c : strBytes) {
        const unsigned char nByte = static_cast<unsigned char>(c);
        if (nByte < 0x80) {
            strText += c;
        } else {
            strText += static_cast<char>(0xC0 | nByte >> 6);
            strText += static_cast<char>(0x80 | (nByte & 0x3F));
        }
    }
    return strText;
}

std::string CJsonText::Dump(const nlohmann::json& document, int nIndent) {
    return document.dump(nIndent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool CJsonText::IsUtf8(const std::string& strBytes) {
    const std::size_t nSize = strBytes.size();
    for (std::size_t i = 0; i < nSize;) {
        const unsigned char nLead = static_cast<unsigned char>(strBytes[i]);
        int nMore = 0;
        unsigned long nCode = 0;
        if (nLead < 0x80) {
            ++i;
            continue;
        } else if (nLead >= 0xC2 && nLead <= 0xDF) {
            nMore = 1;
            nCode = nLead & 0x1F;
        } else if (nLead >= 0xE0 && nLead <= 0xEF) {
            nMore = 2;
            nCode = nLead & 0x0F;
        } else if (nLead >= 0xF0 && nLead <= 0xF4) {
            nMore = 3;
            nCode = nLead & 0x07;
        } else {
            return false;
        }
        if (i + nMore >= nSize) {
            return false;
        }
        for (int k = 1; k <= nMore; ++k) {
            const unsigned char nNext = static_cast<unsigned char>(strBytes[i + k]);
            if ((nNext & 0xC0) != 0x80) {
                return false;
            }
            nCode = nCode << 6 | (nNext & 0x3F);
        }
        const unsigned long nMin = nMore == 1 ? 0x80 : nMore == 2 ? 0x800 : 0x10000;
        if (nCode < nMin || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) {
            return false;
        }
        i += nMore + 1;
    }
    return true;
}
