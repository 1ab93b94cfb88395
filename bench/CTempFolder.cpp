#include "CTempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

CTempFolder::CTempFolder() {
    std::error_code error;
    const std::string strPattern =
        (std::filesystem::temp_directory_path(error) / "nemra-bench-XXXXXX").string();
    std::vector<char> name(strPattern.begin(), strPattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) {
        m_strPath = name.data();
    }
}

CTempFolder::~CTempFolder() {
    if (!m_strPath.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_strPath, error);
    }
}

std::string CTempFolder::File(const std::string& strName) const {
    return (std::filesystem::path(m_strPath) / strName).string();
}
