#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "UploadTestSupport.h"
#include "history/CPostgresDatabase.h"

extern char** environ;

std::string EngineName(EEngine eEngine) {
    return eEngine == EEngine::Sqlite ? "Sqlite" : "Postgres";
}

std::string PostgresSocketFolder() {
    const char* pszState = std::getenv("NEMRA_TEST_PG_STATE");
    const std::optional<std::string> strFolder =
        pszState ? FileBytes(pszState) : std::optional<std::string>();
    if (!strFolder || strFolder->empty()) {
        throw std::runtime_error(
            "no PostgreSQL test server: run the tests through ctest, whose fixture "
            "history_pg_start starts it (NEMRA_TEST_PG_STATE names its state file)");
    }
    return strFolder->substr(0, strFolder->find('\n'));
}

std::string PostgresUrl(const std::string& strDatabase) {
    return "postgresql:///" + strDatabase + "?host=" + PostgresSocketFolder() + "&user=nemra";
}

std::string FreshStoreUrl(EEngine eEngine) {
    static int s_nStores = 0;
    if (eEngine == EEngine::Sqlite) {
        return "sqlite:" + FreshPath("history-" + std::to_string(++s_nStores) + ".sqlite");
    }
    const std::string strName =
        "t" + std::to_string(::getpid()) + "_" + std::to_string(++s_nStores);
    CPostgresDatabase server(PostgresUrl("postgres"));
    server.Execute("CREATE DATABASE " + strName);
    return PostgresUrl(strName);
}

std::string WriteTestFile(const std::string& strName, const std::string& strBytes) {
    const std::string strPath = FreshPath(strName);
    WriteFileBytes(strPath, strBytes);
    return strPath;
}

std::vector<SCliRun> RunClis(const std::vector<std::vector<std::string>>& runs) {
    // The program built beside the tests, in bin/.
    const std::string strCli =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nemra-cli").string();
    const char* pszCli = strCli.c_str();
    struct SChild {
        pid_t pid = -1;
        std::string strOut;
        std::string strErr;
    };
    std::vector<SChild> children(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        children[i].strOut = FreshPath("cli-" + std::to_string(i) + ".out");
        children[i].strErr = FreshPath("cli-" + std::to_string(i) + ".err");
        std::vector<char*> argv = {const_cast<char*>(pszCli)};
        for (const std::string& strArg : runs[i]) {
            argv.push_back(const_cast<char*>(strArg.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, children[i].strOut.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, children[i].strErr.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&children[i].pid, pszCli, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
    }
    std::vector<SCliRun> results(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int nWait = 0;
        if (children[i].pid > 0 && waitpid(children[i].pid, &nWait, 0) == children[i].pid) {
            results[i].nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
        }
        results[i].strOut = FileBytes(children[i].strOut).value_or("");
        results[i].strErr = FileBytes(children[i].strErr).value_or("");
    }
    return results;
}

SCliRun RunCli(const std::vector<std::string>& args) {
    return RunClis({args}).at(0);
}
