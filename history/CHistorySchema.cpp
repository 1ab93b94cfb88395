#include "history/CHistorySchema.h"

#include <string>
#include <vector>

#include "history/CHistoryError.h"

namespace {

constexpr const char* VERSION_TABLE = "nemra_history";

struct STypes {
    const char* pszKey;  // the primary key that numbers itself
    const char* pszId;   // a column that refers to one
    const char* pszBlob;
    const char* pszReal;
};

STypes TypesOf(EDialect eDialect) {
    if (eDialect == EDialect::Postgres) {
        return {"BIGSERIAL PRIMARY KEY", "BIGINT", "BYTEA", "DOUBLE PRECISION"};
    }
    return {"INTEGER PRIMARY KEY", "INTEGER", "BLOB", "REAL"};
}

std::vector<std::string> TableNames(CDatabase& database) {
    const char* pszSql = database.Dialect() == EDialect::Postgres
                             ? "SELECT table_name FROM information_schema.tables "
                               "WHERE table_schema = current_schema()"
                             : "SELECT name FROM sqlite_master WHERE type = 'table'";
    std::vector<std::string> names;
    for (const DbRow& row : database.Query(pszSql)) {
        names.push_back(row.at(0).value_or(""));
    }
    return names;
}

}  // namespace

int CHistorySchema::Version(CDatabase& database) {
    const std::vector<std::string> tables = TableNames(database);
    bool bOurs = false;
    for (const std::string& strTable : tables) {
        bOurs = bOurs || strTable == VERSION_TABLE;
    }
    if (!bOurs) {
        if (!tables.empty()) {
            throw CHistoryError(EHistoryFault::NotAStore,
                                database.Where() +
                                    " holds another program's tables and no Nemra history; "
                                    "give the history a store of its own");
        }
        return -1;
    }
    const std::vector<DbRow> rows =
        database.Query(std::string("SELECT version FROM ") + VERSION_TABLE);
    if (rows.size() != 1 || !rows[0].at(0)) {
        throw CHistoryError(EHistoryFault::NotAStore,
                            database.Where() + " is damaged: its history has no version");
    }
    return std::stoi(*rows[0][0]);
}

void CHistorySchema::Prepare(CDatabase& database, int nVersion) {
    if (Version(database) == nVersion) {
        return;
    }
    database.BeginWrite();
    try {
        if (database.Dialect() == EDialect::Postgres) {
            // Two workstations opening a new store at once: one makes it, the other waits.
            database.Execute("SELECT pg_advisory_xact_lock(72001017)");
        }
        int nFound = Version(database);
        if (nFound > nVersion) {
            throw CHistoryError(EHistoryFault::Newer,
                                database.Where() +
                                    " was written by a newer Nemra (history version " +
                                    std::to_string(nFound) + "; this one knows up to " +
                                    std::to_string(nVersion) + "): update Nemra to use it");
        }
        if (nFound < 0) {
            database.Execute(std::string("CREATE TABLE ") + VERSION_TABLE +
                             " (version INTEGER NOT NULL)");
            database.Execute(std::string("INSERT INTO ") + VERSION_TABLE + " VALUES (0)");
            nFound = 0;
        }
        for (int n = nFound + 1; n <= nVersion; ++n) {
            Step(database, n);
        }
        database.Execute(std::string("UPDATE ") + VERSION_TABLE + " SET version = $1",
                         {SDbValue::Integer(nVersion)});
        database.Commit();
    } catch (...) {
        database.RollbackQuietly();
        throw;
    }
}

void CHistorySchema::Step(CDatabase& database, int nVersion) {
    const STypes types = TypesOf(database.Dialect());
    const std::string strBlob = types.pszBlob;
    const std::string strId = types.pszId;
    if (nVersion == 1) {
        database.Execute(std::string("CREATE TABLE signature (id ") + types.pszKey +
                         ", sha256 TEXT NOT NULL UNIQUE, tag " + strBlob +
                         " NOT NULL, sig_date TEXT NOT NULL, kind TEXT NOT NULL, samples INTEGER "
                         "NOT NULL, as_state TEXT NOT NULL, technician " +
                         strBlob + " NOT NULL, work_order " + strBlob + " NOT NULL, note " +
                         strBlob + " NOT NULL, valve_sheet " + strBlob +
                         " NOT NULL, imported_at TEXT NOT NULL, source_file " + strBlob +
                         " NOT NULL, analysis_version TEXT NOT NULL, analysis " + strBlob +
                         " NOT NULL)");
        database.Execute("CREATE TABLE signature_file (signature_id " + strId +
                         " PRIMARY KEY REFERENCES signature (id) ON DELETE CASCADE, bytes " +
                         strBlob + " NOT NULL)");
        database.Execute("CREATE TABLE figure (signature_id " + strId +
                         " NOT NULL REFERENCES signature (id) ON DELETE CASCADE, key TEXT NOT "
                         "NULL, value " +
                         types.pszReal + " NOT NULL, PRIMARY KEY (signature_id, key))");
        database.Execute("CREATE INDEX signature_by_tag ON signature (tag, sig_date, id)");
    } else if (nVersion == 2) {
        database.Execute("ALTER TABLE signature ADD COLUMN status TEXT");
        database.Execute("ALTER TABLE figure ADD COLUMN status TEXT");
        database.Execute("CREATE INDEX figure_by_key ON figure (key, signature_id)");
    }
}
