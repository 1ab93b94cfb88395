// What the history tests share: a fresh store of either engine (a new SQLite file, or a new
// database on the test run's PostgreSQL server), signature files to import, nemra-cli runs.
#pragma once

#include <string>
#include <vector>

#include "history/CHistoryStore.h"

enum class EEngine { Sqlite, Postgres };

std::string EngineName(EEngine eEngine);
// A URL of an empty store no other test uses.
std::string FreshStoreUrl(EEngine eEngine);
// The test server's socket folder; fails the test (never skips) when there is none.
std::string PostgresSocketFolder();
std::string PostgresUrl(const std::string& strDatabase);

// Writes the bytes into a new file strName in the test's folder; its path.
std::string WriteTestFile(const std::string& strName, const std::string& strBytes);

struct SCliRun {
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};
// Runs the built nemra-cli with each argument list, all at once, and waits for every one.
std::vector<SCliRun> RunClis(const std::vector<std::vector<std::string>>& runs);
SCliRun RunCli(const std::vector<std::string>& args);
