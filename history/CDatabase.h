// One connection to a database engine, as the store needs it: statements with numbered
// parameters ($1, $2, ...), rows back as bytes, and the engine's dialect. Every call passes
// through Query, where the fault sweep of the tests can make any one of them fail.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "history/SDbValue.h"

enum class EDialect { Sqlite, Postgres };

class CDatabase {
public:
    virtual ~CDatabase() = default;

    std::vector<DbRow> Query(const std::string& strSql, const std::vector<SDbValue>& params = {});
    void Execute(const std::string& strSql, const std::vector<SDbValue>& params = {}) {
        Query(strSql, params);
    }

    virtual EDialect Dialect() const = 0;
    // Where the store is, for messages; never a password.
    virtual std::string Where() const = 0;
    // The file that holds the store on this machine; empty for a server.
    virtual std::string LocalFile() const { return {}; }
    // Opens a write transaction; SQLite takes its write lock here, waiting while busy.
    virtual void BeginWrite() = 0;
    void Commit() { Execute("COMMIT"); }
    // Never throws: used on the way out of a failed transaction.
    virtual void RollbackQuietly() noexcept = 0;

    // Test hook: called before every call with its number, counted from 1 over the process;
    // an exception it throws stands for the engine failing that call.
    using FaultHook = std::function<void(std::size_t nCall, CDatabase& database)>;
    static void SetFaultHook(FaultHook hook);
    static std::size_t CallCount();

protected:
    virtual std::vector<DbRow> Run(const std::string& strSql,
                                   const std::vector<SDbValue>& params) = 0;
};
