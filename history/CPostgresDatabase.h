// The store on a PostgreSQL server: a plant's history, shared by every workstation. The
// connection string is libpq's (URI or keywords); a password comes only from the environment
// or ~/.pgpass, never from the string, so it never shows in a message.
#pragma once

#include <string>

#include "history/CDatabase.h"

struct pg_conn;

class CPostgresDatabase : public CDatabase {
public:
    explicit CPostgresDatabase(const std::string& strConninfo);
    ~CPostgresDatabase() override;
    CPostgresDatabase(const CPostgresDatabase&) = delete;
    CPostgresDatabase& operator=(const CPostgresDatabase&) = delete;

    EDialect Dialect() const override { return EDialect::Postgres; }
    std::string Where() const override { return m_strWhere; }
    void BeginWrite() override;
    void RollbackQuietly() noexcept override;

    // The server process serving this connection (tests end it to stand for a server gone).
    int BackendPid() const;

protected:
    std::vector<DbRow> Run(const std::string& strSql, const std::vector<SDbValue>& params) override;

private:
    [[noreturn]] void Fail(const std::string& strWhy, const char* pszState) const;

    pg_conn* m_pConn = nullptr;
    std::string m_strWhere;
};
