#include "analysis/SFigure.h"

#include <string>

std::string SFigure::Path() const {
    const std::string strKey = pInfo->pszKey;
    if (!index) {
        return strKey;
    }
    const char* pszGroup = pInfo->eScope == EFigureScope::Step ? "step" : "reversal";
    return pszGroup + std::to_string(*index + 1) + "." + strKey;
}
