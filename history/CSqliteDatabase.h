// The store in an SQLite file: a workstation's history. A busy file is waited for (30 s) rather
// than refused; statements are prepared once per connection.
#pragma once

#include <map>
#include <string>

#include "history/CDatabase.h"

struct sqlite3;
struct sqlite3_stmt;

class CSqliteDatabase : public CDatabase {
public:
    static constexpr int BUSY_TIMEOUT_MS = 30000;

    explicit CSqliteDatabase(const std::string& strPath);
    ~CSqliteDatabase() override;
    CSqliteDatabase(const CSqliteDatabase&) = delete;
    CSqliteDatabase& operator=(const CSqliteDatabase&) = delete;

    EDialect Dialect() const override { return EDialect::Sqlite; }
    std::string Where() const override { return m_strPath; }
    std::string LocalFile() const override { return m_strPath; }
    void BeginWrite() override;
    void RollbackQuietly() noexcept override;

protected:
    std::vector<DbRow> Run(const std::string& strSql, const std::vector<SDbValue>& params) override;

private:
    sqlite3_stmt* Prepared(const std::string& strSql);
    void Bind(sqlite3_stmt* pStatement, const std::vector<SDbValue>& params);
    static std::optional<std::string> Column(sqlite3_stmt* pStatement, int nColumn);
    [[noreturn]] void Fail(int nCode) const;
    [[noreturn]] void Fail(int nCode, int nErrno) const;

    std::string m_strPath;
    sqlite3* m_pDb = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};
