#include "history/CTagFromName.h"

namespace {

bool Digits(const std::string& strText, std::size_t nPos, std::size_t nCount) {
    if (nPos + nCount > strText.size()) {
        return false;
    }
    for (std::size_t i = nPos; i < nPos + nCount; ++i) {
        if (strText[i] < '0' || strText[i] > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::size_t CTagFromName::RoundPart(const std::string& strName, std::size_t nPos) {
    std::size_t nLength = 0;
    if (Digits(strName, nPos, 4) && nPos + 10 <= strName.size() && strName[nPos + 4] == '-' &&
        Digits(strName, nPos + 5, 2) && strName[nPos + 7] == '-' && Digits(strName, nPos + 8, 2)) {
        nLength = 10;
    } else if (Digits(strName, nPos, 6)) {
        nLength = 6;
    } else {
        return 0;
    }
    const std::size_t nEnd = nPos + nLength;
    const bool bEnds = nEnd == strName.size() || strName[nEnd] == '_' || strName[nEnd] == '-';
    return bEnds ? nLength : 0;
}

std::string CTagFromName::FromPath(const std::string& strPath) {
    const std::size_t nSlash = strPath.find_last_of("/\\");
    std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    const std::size_t nDot = strName.rfind('.');
    if (nDot != std::string::npos && nDot > 0) {
        strName.erase(nDot);
    }
    std::string strTag;
    bool bAfterPart = false;
    for (std::size_t i = 0; i < strName.size();) {
        if (strName[i] == '_' && i > 0) {
            if (const std::size_t nLength = RoundPart(strName, i + 1)) {
                i += 1 + nLength;
                bAfterPart = true;
                continue;
            }
        }
        // The round's -2 that keeps two names apart, right after a date or time at the end.
        if (bAfterPart && strName[i] == '-' && i + 1 < strName.size() &&
            Digits(strName, i + 1, strName.size() - i - 1)) {
            break;
        }
        bAfterPart = false;
        strTag.push_back(strName[i]);
        ++i;
    }
    return strTag.empty() ? strName : strTag;
}
