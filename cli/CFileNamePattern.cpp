#include "cli/CFileNamePattern.h"

#include <cstring>

namespace {

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::optional<CFileNamePattern> CFileNamePattern::Parse(const std::string& strPattern,
                                                        std::string& strError) {
    static const struct {
        const char* pszName;
        EPiece ePiece;
    } s_fields[] = {{"{tag}", EPiece::Tag},
                    {"{date}", EPiece::Date},
                    {"{time}", EPiece::Time},
                    {"{node}", EPiece::Node}};
    CFileNamePattern pattern;
    std::string strText;
    for (std::size_t i = 0; i < strPattern.size();) {
        const char c = strPattern[i];
        if (IsPathSeparator(c)) {
            strError = "a file name, not a path";
            return std::nullopt;
        }
        if (c != '{') {
            strText += c;
            ++i;
            continue;
        }
        const std::string::size_type nEnd = strPattern.find('}', i);
        const std::string strField =
            strPattern.substr(i, nEnd == std::string::npos ? std::string::npos : nEnd - i + 1);
        bool bKnown = false;
        for (const auto& field : s_fields) {
            if (strField == field.pszName) {
                if (!strText.empty()) {
                    pattern.m_pieces.push_back({EPiece::Text, strText});
                    strText.clear();
                }
                pattern.m_pieces.push_back({field.ePiece, ""});
                bKnown = true;
            }
        }
        if (!bKnown) {
            strError = "unknown field " + strField + "; {tag}, {date}, {time} and {node} are known";
            return std::nullopt;
        }
        i += strField.size();
    }
    if (!strText.empty()) {
        pattern.m_pieces.push_back({EPiece::Text, strText});
    }
    if (pattern.m_pieces.empty()) {
        strError = "an empty pattern";
        return std::nullopt;
    }
    return pattern;
}

std::string CFileNamePattern::NameFor(const SNameFields& fields) const {
    std::string strName;
    for (const SPiece& piece : m_pieces) {
        switch (piece.ePiece) {
            case EPiece::Text:
                strName += piece.strText;
                break;
            case EPiece::Tag:
                strName += fields.strTag;
                break;
            case EPiece::Date:
                strName += fields.strDate;
                break;
            case EPiece::Time:
                strName += fields.strTime;
                break;
            case EPiece::Node:
                strName += fields.strNode;
                break;
        }
    }
    return Safe(strName);
}

std::string CFileNamePattern::Safe(const std::string& strText) {
    std::string strSafe = strText;
    for (char& c : strSafe) {
        const unsigned char nByte = static_cast<unsigned char>(c);
        if (nByte < 0x20 || nByte == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr) {
            c = '_';
        }
    }
    if (strSafe.empty() || strSafe == "." || strSafe == "..") {
        strSafe.assign(strSafe.empty() ? 1 : strSafe.size(), '_');
    }
    return strSafe;
}
