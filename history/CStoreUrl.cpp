#include "history/CStoreUrl.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>

#include "history/CHistoryError.h"
#include "history/CPostgresDatabase.h"
#include "history/CSqliteDatabase.h"

namespace {

bool StartsWith(const std::string& strText, const char* pszPrefix) {
    return strText.rfind(pszPrefix, 0) == 0;
}

}  // namespace

std::string CStoreUrl::Resolve(const std::optional<std::string>& strOption) {
    if (strOption) {
        return *strOption;
    }
    const char* pszEnvironment = std::getenv(ENVIRONMENT);
    if (pszEnvironment && *pszEnvironment) {
        return pszEnvironment;
    }
    return DefaultUrl();
}

std::string CStoreUrl::DefaultUrl() {
    std::filesystem::path folder;
    const char* pszData = std::getenv("XDG_DATA_HOME");
    const char* pszHome = std::getenv("HOME");
    if (pszData && *pszData) {
        folder = pszData;
    } else if (pszHome && *pszHome) {
        folder = std::filesystem::path(pszHome) / ".local" / "share";
    } else {
        throw CHistoryError(EHistoryFault::Url,
                            "no store given: set --db, NEMRA_DB, XDG_DATA_HOME or HOME");
    }
    folder /= "nemra";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw CHistoryError(EHistoryFault::Open,
                            "cannot make the folder " + folder.string() + ": " + error.message());
    }
    return "sqlite:" + (folder / FILE_NAME).string();
}

void CStoreUrl::RefusePassword(const std::string& strUrl) {
    char* pszError = nullptr;
    PQconninfoOption* pOptions = PQconninfoParse(strUrl.c_str(), &pszError);
    if (!pOptions) {
        // libpq's message quotes no part of the URI, so it can be shown.
        std::string strWhy = pszError ? pszError : "not a PostgreSQL URI";
        PQfreemem(pszError);
        while (!strWhy.empty() && strWhy.back() == '\n') {
            strWhy.pop_back();
        }
        throw CHistoryError(EHistoryFault::Url, "the store's address is not one: " + strWhy);
    }
    bool bPassword = false;
    for (PQconninfoOption* pOption = pOptions; pOption->keyword; ++pOption) {
        if (std::string(pOption->keyword) == "password" && pOption->val && *pOption->val) {
            bPassword = true;
        }
    }
    PQconninfoFree(pOptions);
    if (bPassword) {
        throw CHistoryError(EHistoryFault::Url,
                            "the store's address carries a password, which would show in the "
                            "process list and the shell's history: give it in PGPASSWORD or "
                            "~/.pgpass instead");
    }
}

std::unique_ptr<CDatabase> CStoreUrl::Connect(const std::string& strUrl) {
    if (StartsWith(strUrl, "sqlite:")) {
        const std::string strPath = strUrl.substr(7);
        if (strPath.empty()) {
            throw CHistoryError(EHistoryFault::Url, "sqlite: needs a file: sqlite:PATH");
        }
        return std::make_unique<CSqliteDatabase>(strPath);
    }
    if (StartsWith(strUrl, "postgresql://") || StartsWith(strUrl, "postgres://")) {
        RefusePassword(strUrl);
        return std::make_unique<CPostgresDatabase>(strUrl);
    }
    throw CHistoryError(EHistoryFault::Url,
                        "unknown store address; use sqlite:PATH or postgresql://HOST/DATABASE");
}
