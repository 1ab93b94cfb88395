#include "fieldbus/CEntryPointNames.h"

std::vector<std::string> CEntryPointNames::Candidates(const char* pszName, std::size_t nStackBytes,
                                                      bool bStdcall) {
    std::vector<std::string> names{pszName};
    if (bStdcall) {
        const std::string strSuffix = "@" + std::to_string(nStackBytes);
        names.push_back("_" + names.front() + strSuffix);
        names.push_back(names.front() + strSuffix);
    }
    return names;
}
