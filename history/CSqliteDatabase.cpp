#include "history/CSqliteDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "history/CHistoryError.h"

namespace {

// Why the file cannot be opened to read and write (or made), asked of the system once SQLite
// has failed: its last call's errno is often from a later try that hides the first cause.
int OpenErrno(const std::string& strPath, int nSqliteErrno) {
    struct stat info {};
    if (stat(strPath.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return EISDIR;
        }
        return access(strPath.c_str(), R_OK | W_OK) != 0 ? errno : nSqliteErrno;
    }
    if (errno != ENOENT) {
        return errno;
    }
    const std::filesystem::path folder = std::filesystem::path(strPath).parent_path();
    const std::string strFolder = folder.empty() ? "." : folder.string();
    return access(strFolder.c_str(), W_OK | X_OK) != 0 ? errno : nSqliteErrno;
}

}  // namespace

CSqliteDatabase::CSqliteDatabase(const std::string& strPath) : m_strPath(strPath) {
    const int nCode = sqlite3_open_v2(strPath.c_str(), &m_pDb,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (nCode != SQLITE_OK) {
        std::string strWhy = m_pDb ? sqlite3_errmsg(m_pDb) : sqlite3_errstr(nCode);
        // SQLite's own words name no cause; the system's reason does.
        const int nErrno = OpenErrno(strPath, m_pDb ? sqlite3_system_errno(m_pDb) : 0);
        if (nErrno != 0) {
            strWhy += std::string(" (") + std::strerror(nErrno) + ")";
        }
        sqlite3_close(m_pDb);
        m_pDb = nullptr;
        throw CHistoryError(EHistoryFault::Open,
                            "cannot open the history store " + strPath + ": " + strWhy);
    }
    sqlite3_extended_result_codes(m_pDb, 1);
    sqlite3_busy_timeout(m_pDb, BUSY_TIMEOUT_MS);
}

CSqliteDatabase::~CSqliteDatabase() {
    for (auto& entry : m_statements) {
        sqlite3_finalize(entry.second);
    }
    sqlite3_close(m_pDb);
}

void CSqliteDatabase::BeginWrite() {
    // IMMEDIATE takes the write lock now, so two writers wait for each other here instead of
    // one of them failing later when a read lock would have to become a write lock.
    Execute("BEGIN IMMEDIATE");
}

void CSqliteDatabase::RollbackQuietly() noexcept {
    if (!sqlite3_get_autocommit(m_pDb)) {
        sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

sqlite3_stmt* CSqliteDatabase::Prepared(const std::string& strSql) {
    const auto found = m_statements.find(strSql);
    if (found != m_statements.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* pStatement = nullptr;
    const int nCode = sqlite3_prepare_v2(m_pDb, strSql.c_str(), static_cast<int>(strSql.size()),
                                         &pStatement, nullptr);
    if (nCode != SQLITE_OK) {
        Fail(nCode);
    }
    m_statements.emplace(strSql, pStatement);
    return pStatement;
}

void CSqliteDatabase::Bind(sqlite3_stmt* pStatement, const std::vector<SDbValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string strName = "$" + std::to_string(i + 1);
        const int nIndex = sqlite3_bind_parameter_index(pStatement, strName.c_str());
        if (nIndex == 0) {
            continue;
        }
        const SDbValue& value = params[i];
        int nCode = SQLITE_OK;
        switch (value.eType) {
            case SDbValue::EType::Null:
                nCode = sqlite3_bind_null(pStatement, nIndex);
                break;
            case SDbValue::EType::Integer:
                nCode = sqlite3_bind_int64(pStatement, nIndex, value.nValue);
                break;
            case SDbValue::EType::Real:
                nCode = sqlite3_bind_double(pStatement, nIndex, value.fValue);
                break;
            case SDbValue::EType::Text:
                nCode = sqlite3_bind_text64(pStatement, nIndex, value.strValue.data(),
                                            value.strValue.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case SDbValue::EType::Blob:
                nCode = sqlite3_bind_blob64(pStatement, nIndex, value.strValue.data(),
                                            value.strValue.size(), SQLITE_TRANSIENT);
                break;
        }
        if (nCode != SQLITE_OK) {
            Fail(nCode);
        }
    }
}

std::optional<std::string> CSqliteDatabase::Column(sqlite3_stmt* pStatement, int nColumn) {
    switch (sqlite3_column_type(pStatement, nColumn)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(pStatement, nColumn));
        case SQLITE_FLOAT: {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                              sqlite3_column_double(pStatement, nColumn));
            return std::string(buffer, result.ptr);
        }
        default: {
            const void* pBytes = sqlite3_column_blob(pStatement, nColumn);
            const int nBytes = sqlite3_column_bytes(pStatement, nColumn);
            return pBytes ? std::string(static_cast<const char*>(pBytes), nBytes) : std::string();
        }
    }
}

std::vector<DbRow> CSqliteDatabase::Run(const std::string& strSql,
                                        const std::vector<SDbValue>& params) {
    sqlite3_stmt* pStatement = Prepared(strSql);
    Bind(pStatement, params);
    std::vector<DbRow> rows;
    for (;;) {
        const int nCode = sqlite3_step(pStatement);
        if (nCode == SQLITE_DONE) {
            break;
        }
        if (nCode != SQLITE_ROW) {
            const int nErrno = sqlite3_system_errno(m_pDb);
            sqlite3_reset(pStatement);
            Fail(nCode, nErrno);
        }
        DbRow row;
        const int nColumns = sqlite3_column_count(pStatement);
        row.reserve(nColumns);
        for (int i = 0; i < nColumns; ++i) {
            row.push_back(Column(pStatement, i));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(pStatement);
    return rows;
}

void CSqliteDatabase::Fail(int nCode) const {
    Fail(nCode, sqlite3_system_errno(m_pDb));
}

void CSqliteDatabase::Fail(int nCode, int nErrno) const {
    const std::string strWhy = sqlite3_errmsg(m_pDb);
    const std::string strStore = "the history store " + m_strPath;
    switch (nCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw CHistoryError(EHistoryFault::Busy,
                                strStore + " is still busy with another program after " +
                                    std::to_string(BUSY_TIMEOUT_MS / 1000) + " s; try again");
        case SQLITE_READONLY:
            throw CHistoryError(EHistoryFault::ReadOnly, strStore + " is read-only: " + strWhy);
        case SQLITE_FULL:
            throw CHistoryError(EHistoryFault::Full, "no room left for " + strStore +
                                                         "; nothing of the change was kept");
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw CHistoryError(EHistoryFault::NotAStore,
                                m_strPath + " is not a Nemra history store: " + strWhy);
        case SQLITE_CONSTRAINT:
            if (nCode == SQLITE_CONSTRAINT_UNIQUE || nCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
                throw CHistoryError(EHistoryFault::Duplicate, strWhy);
            }
            break;
        case SQLITE_IOERR:
            // A write the system took only in part: a full disk, a quota or a size limit.
            if (nErrno == ENOSPC || nErrno == EFBIG || nErrno == EDQUOT ||
                nCode == SQLITE_IOERR_WRITE) {
                throw CHistoryError(EHistoryFault::Full,
                                    "no room left for " + strStore +
                                        " (disk full, quota or file size limit), or its disk "
                                        "fails; nothing of the change was kept");
            }
            break;
        case SQLITE_CANTOPEN:
            throw CHistoryError(EHistoryFault::Open, "cannot open " + strStore + ": " + strWhy);
        default:
            break;
    }
    throw CHistoryError(EHistoryFault::Failed, strStore + ": " + strWhy);
}
