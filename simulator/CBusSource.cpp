#include "CBusSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "CBusLoader.h"
#include "CDefaultBus.h"
#include "simulator/nifsim.h"

namespace {

constexpr const char* BUS_FILE_VARIABLE = "NEMRA_SIM_BUS";

// nlohmann's messages open with a bracketed exception id, which tells the reader nothing.
std::string FaultText(const std::exception& e) {
    std::string strText = e.what();
    if (strText.rfind("[json.exception.", 0) == 0) {
        const std::size_t nEnd = strText.find("] ");
        if (nEnd != std::string::npos) {
            strText.erase(0, nEnd + 2);
        }
    }
    std::replace(strText.begin(), strText.end(), '\n', ' ');
    return strText;
}

// A real bus file is a few kilobytes; a thousand devices with their parameters stay far below
// this, and a larger file is a mistake (a device, a log) that is not read at all.
constexpr std::size_t MAX_BUS_FILE_BYTES = 8u << 20;

// Only a regular file is opened: a FIFO without a writer or a device like /dev/zero would make
// the open or the read wait or run for ever.
bool IsRegularFile(const char* pszPath, std::string* pError) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pszPath, error);
    if (error) {
        // The C library's wording, the same on every system the stand-in builds for.
        *pError =
            error == std::errc::no_such_file_or_directory ? std::strerror(ENOENT) : error.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        *pError = "not a regular file";
        return false;
    }
    return true;
}

bool ReadWholeFile(const char* pszPath, std::string* pText, std::string* pError) {
    if (!IsRegularFile(pszPath, pError)) {
        return false;
    }
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (pFile == nullptr) {
        *pError = std::strerror(errno);
        return false;
    }
    char buffer[4096];
    std::size_t nRead = 0;
    bool bTooLarge = false;
    while ((nRead = std::fread(buffer, 1, sizeof(buffer), pFile)) > 0) {
        if (pText->size() + nRead > MAX_BUS_FILE_BYTES) {
            bTooLarge = true;
            break;
        }
        pText->append(buffer, nRead);
    }
    bool bOk = std::ferror(pFile) == 0 && !bTooLarge;
    if (std::ferror(pFile) != 0) {
        *pError = std::strerror(errno);
    } else if (bTooLarge) {
        *pError = "larger than " + std::to_string(MAX_BUS_FILE_BYTES >> 20) + " MiB";
    }
    std::fclose(pFile);
    return bOk;
}

}  // namespace

CBusSource::CBusSource() {
    Install(CDefaultBus::Build(), EOrigin::Default);
}

void CBusSource::Install(std::shared_ptr<CBus> pBus, EOrigin eOrigin) {
    m_pBus = std::move(pBus);
    m_eOrigin = eOrigin;
    m_fLatencyUs = m_pBus->m_fLatencyUs;
    if (eOrigin != EOrigin::File) {
        m_strFile.clear();
        m_strFileText.clear();
    }
}

NifStatus CBusSource::FollowNamedFile() {
    const char* pszPath = std::getenv(BUS_FILE_VARIABLE);
    if (pszPath == nullptr || *pszPath == '\0') {
        if (m_eOrigin == EOrigin::File) {
            Install(CDefaultBus::Build(), EOrigin::Default);
        }
        return 0;
    }
    std::string strText;
    std::string strError;
    if (!ReadWholeFile(pszPath, &strText, &strError)) {
        std::fprintf(stderr, "nifb: cannot read bus file %s: %s\n", pszPath, strError.c_str());
        return NIFSIM_E_BUS_FILE;
    }
    // An unchanged file keeps the bus, with whatever was written to its devices.
    if (m_eOrigin == EOrigin::File && m_strFile == pszPath && m_strFileText == strText) {
        return 0;
    }
    try {
        Install(CBusLoader::Parse(strText), EOrigin::File);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nifb: bad bus file %s: %s\n", pszPath, FaultText(e).c_str());
        return NIFSIM_E_BUS_FILE;
    }
    m_strFile = pszPath;
    m_strFileText = std::move(strText);
    return 0;
}

NifStatus CBusSource::LoadText(const char* pszJson) {
    if (pszJson == nullptr) {
        std::fprintf(stderr, "nifb: bus text: none given\n");
        return NIFSIM_E_ARGUMENT;
    }
    try {
        Install(CBusLoader::Parse(pszJson), EOrigin::Text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nifb: bad bus text: %s\n", FaultText(e).c_str());
        return NIFSIM_E_BUS_FILE;
    }
    return 0;
}

void CBusSource::UseDefault() {
    Install(CDefaultBus::Build(), EOrigin::Default);
}
