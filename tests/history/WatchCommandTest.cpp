// nemra-cli history watch as a plant server runs it: a file dropped into the folder in two
// writes is imported once, whole, and Ctrl+C ends the watch with status 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "HistoryTestSupport.h"
#include "RampFile.h"
#include "UploadTestSupport.h"

extern char** environ;

namespace {

std::size_t Records(const std::string& strUrl) {
    const SCliRun list = RunCli({"history", "--db", strUrl, "list", "--json"});
    return list.nStatus == 0 ? nlohmann::json::parse(list.strOut).size() : 0;
}

TEST(WatchCommandTest, AFileStillBeingWrittenIsWaitedForAndImportedWhole) {
    const std::string strFolder = FreshPath("share");
    std::filesystem::create_directory(strFolder);
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::string strCli =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nemra-cli").string();
    const std::string strOut = FreshPath("watch.out");
    std::vector<std::string> args = {strCli,  "history", "--db",   strUrl,
                                     "watch", strFolder, "--poll", "0.5"};
    std::vector<char*> argv;
    for (std::string& strArg : args) {
        argv.push_back(strArg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, strCli.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    const std::string strBytes = RampFileBytes({"05/05/25"});
    const std::string strFile = strFolder + "/FV-9_2025-05-05.sig";
    {
        std::ofstream file(strFile, std::ios::binary);
        file << strBytes.substr(0, strBytes.size() / 2) << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        file << strBytes.substr(strBytes.size() / 2) << std::flush;
    }
    std::size_t nRecords = 0;
    for (int i = 0; i < 100 && nRecords == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        nRecords = Records(strUrl);
    }
    ::kill(pid, SIGINT);
    int nStatus = -1;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
    ASSERT_EQ(nRecords, 1u);
    const std::string strBack = FreshPath("back.sig");
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "get", "1", strBack}).nStatus, 0);
    EXPECT_EQ(FileBytes(strBack), strBytes);
    EXPECT_NE(FileBytes(strOut).value_or("").find("added as #1, FV-9"), std::string::npos);
}

}  // namespace
