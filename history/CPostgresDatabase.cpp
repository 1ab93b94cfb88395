#include "history/CPostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <memory>

#include "history/CHistoryError.h"

namespace {

constexpr Oid BYTEA_OID = 17;

struct SResultDeleter {
    void operator()(PGresult* pResult) const { PQclear(pResult); }
};
using ResultPtr = std::unique_ptr<PGresult, SResultDeleter>;

// bytea in text form: "\x" and two hex digits per byte.
std::string FromHex(const char* pszText, std::size_t nLength) {
    std::string strBytes;
    if (nLength < 2 || pszText[0] != '\\' || pszText[1] != 'x') {
        return std::string(pszText, nLength);
    }
    strBytes.reserve((nLength - 2) / 2);
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 2; i + 1 < nLength; i += 2) {
        strBytes.push_back(static_cast<char>(digit(pszText[i]) << 4 | digit(pszText[i + 1])));
    }
    return strBytes;
}

std::string NumberText(double fValue) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue);
    return std::string(buffer, result.ptr);
}

// A one-line message from libpq's, which may run over several lines.
std::string FirstLine(const char* pszText) {
    std::string strText = pszText ? pszText : "";
    const std::size_t nEnd = strText.find('\n');
    return nEnd == std::string::npos ? strText : strText.substr(0, nEnd);
}

}  // namespace

CPostgresDatabase::CPostgresDatabase(const std::string& strConninfo) {
    // Defaults first, so the address's own settings win: a server that does not answer is
    // given up after 10 s instead of the system's minutes, and the server's activity view names
    // the program.
    const char* const KEYWORDS[] = {"connect_timeout", "fallback_application_name", "dbname",
                                    nullptr};
    const char* const VALUES[] = {"10", "nemra", strConninfo.c_str(), nullptr};
    m_pConn = PQconnectdbParams(KEYWORDS, VALUES, 1);
    const char* pszDb = PQdb(m_pConn);
    const char* pszHost = PQhost(m_pConn);
    m_strWhere = std::string("PostgreSQL database ") + (pszDb ? pszDb : "?") + " on " +
                 (pszHost && *pszHost ? pszHost : "the local server");
    if (PQstatus(m_pConn) != CONNECTION_OK) {
        const std::string strWhy = FirstLine(PQerrorMessage(m_pConn));
        PQfinish(m_pConn);
        m_pConn = nullptr;
        throw CHistoryError(EHistoryFault::Open,
                            "cannot reach the history store, " + m_strWhere + ": " + strWhy);
    }
    // The server's notices (a table that already exists, ...) are no news to the user.
    try {
        Execute("SET client_min_messages TO warning");
    } catch (...) {
        PQfinish(m_pConn);
        m_pConn = nullptr;
        throw;
    }
}

CPostgresDatabase::~CPostgresDatabase() {
    PQfinish(m_pConn);
}

void CPostgresDatabase::BeginWrite() {
    Execute("BEGIN");
}

void CPostgresDatabase::RollbackQuietly() noexcept {
    if (m_pConn && PQstatus(m_pConn) == CONNECTION_OK &&
        PQtransactionStatus(m_pConn) != PQTRANS_IDLE) {
        PQclear(PQexec(m_pConn, "ROLLBACK"));
    }
}

int CPostgresDatabase::BackendPid() const {
    return PQbackendPID(m_pConn);
}

std::vector<DbRow> CPostgresDatabase::Run(const std::string& strSql,
                                          const std::vector<SDbValue>& params) {
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const SDbValue& value = params[i];
        switch (value.eType) {
            case SDbValue::EType::Null:
                continue;
            case SDbValue::EType::Integer:
                texts[i] = std::to_string(value.nValue);
                break;
            case SDbValue::EType::Real:
                texts[i] = NumberText(value.fValue);
                break;
            case SDbValue::EType::Text:
                texts[i] = value.strValue;
                break;
            case SDbValue::EType::Blob:
                texts[i] = value.strValue;
                formats[i] = 1;  // binary: the bytes as they are
                break;
        }
        values[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    ResultPtr result(PQexecParams(m_pConn, strSql.c_str(), static_cast<int>(params.size()), nullptr,
                                  values.data(), lengths.data(), formats.data(), 0));
    const ExecStatusType eStatus = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (eStatus != PGRES_COMMAND_OK && eStatus != PGRES_TUPLES_OK) {
        Fail(FirstLine(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(m_pConn)),
             result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr);
    }
    std::vector<DbRow> rows;
    const int nRows = PQntuples(result.get());
    const int nColumns = PQnfields(result.get());
    rows.reserve(nRows);
    for (int r = 0; r < nRows; ++r) {
        DbRow row;
        row.reserve(nColumns);
        for (int c = 0; c < nColumns; ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back();
                continue;
            }
            const char* pszValue = PQgetvalue(result.get(), r, c);
            const std::size_t nLength = PQgetlength(result.get(), r, c);
            row.emplace_back(PQftype(result.get(), c) == BYTEA_OID
                                 ? FromHex(pszValue, nLength)
                                 : std::string(pszValue, nLength));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void CPostgresDatabase::Fail(const std::string& strWhy, const char* pszState) const {
    const std::string strState = pszState ? pszState : "";
    const std::string strStore = "the history store, " + m_strWhere;
    if (PQstatus(m_pConn) != CONNECTION_OK || strState.rfind("08", 0) == 0 ||
        strState.rfind("57P", 0) == 0) {
        throw CHistoryError(EHistoryFault::Lost,
                            "the connection to " + strStore + " was lost: " + strWhy);
    }
    if (strState == "23505") {
        throw CHistoryError(EHistoryFault::Duplicate, strWhy);
    }
    if (strState == "25006") {
        throw CHistoryError(EHistoryFault::ReadOnly, strStore + " is read-only: " + strWhy);
    }
    if (strState == "53100") {
        throw CHistoryError(EHistoryFault::Full, "no room left on the server for " + strStore);
    }
    if (strState == "42501") {
        throw CHistoryError(EHistoryFault::ReadOnly,
                            strStore + " may not be written by this user: " + strWhy);
    }
    throw CHistoryError(EHistoryFault::Failed, strStore + ": " + strWhy);
}
