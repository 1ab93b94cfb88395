// nemra-cli upload with a history: each complete file of a round is recorded under its
// device's tag, through --db or NEMRA_DB; a store that cannot be opened leaves the file
// written and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "HistoryTestSupport.h"
#include "UploadTestSupport.h"

namespace {

std::set<std::string> Tags(const std::string& strUrl) {
    const SCliRun list = RunCli({"history", "--db", strUrl, "list", "--json"});
    EXPECT_EQ(list.nStatus, 0) << list.strErr;
    std::set<std::string> tags;
    for (const nlohmann::json& record : nlohmann::json::parse(list.strOut)) {
        tags.insert(record["tag"].get<std::string>());
    }
    return tags;
}

TEST(UploadRecordTest, ARoundRecordsEachCompleteFileUnderItsDevicesTag) {
    const std::string strFolder = FreshPath("round");
    std::filesystem::create_directory(strFolder);
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const SCliRun round =
        RunCli({"upload", "--all", strFolder, "--yes", "--incomplete", "-q", "--db", strUrl});
    EXPECT_EQ(round.nStatus, 0) << round.strErr;
    EXPECT_EQ(Tags(strUrl), (std::set<std::string>{"FV-101", "FV-102", "PV-205"}));

    const std::string strOther = FreshStoreUrl(EEngine::Postgres);
    ::setenv("NEMRA_DB", strOther.c_str(), 1);
    const SCliRun one =
        RunCli({"upload", "PV-205", FreshPath("pv.sig"), "--yes", "--incomplete", "-q"});
    ::unsetenv("NEMRA_DB");
    EXPECT_EQ(one.nStatus, 0) << one.strErr;
    EXPECT_EQ(Tags(strOther), (std::set<std::string>{"PV-205"}));
}

TEST(UploadRecordTest, AStoreThatFailsLeavesTheFileAndSaysSo) {
    const std::string strFile = FreshPath("fv.sig");
    const SCliRun run = RunCli(
        {"upload", "FV-101", strFile, "--yes", "-q", "--db", "sqlite:/nonexistent/h.sqlite"});
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_TRUE(FileBytes(strFile));
    EXPECT_NE(run.strErr.find("is written but not in the history"), std::string::npos)
        << run.strErr;
}

}  // namespace
