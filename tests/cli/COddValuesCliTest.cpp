// nemra-cli on values the device gives that are not finite numbers, or a sample time not above
// 0: the file as given, the warning on standard error, and a status of its own, alone and in a
// round.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CTestConsole.h"
#include "OddValues.h"
#include "UploadTestSupport.h"
#include "cli/ExitCodes.h"

namespace {

namespace fs = std::filesystem;

class COddValuesCliTest : public ::testing::TestWithParam<SOddValues> {
protected:
    void SetUp() override {
        ASSERT_EQ(nifsimLoadBus(OddValuesBusJson(GetParam()).c_str()), 0);
        AnswerWithOddValues(GetParam());
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimUseDefaultBus();
        EXPECT_EQ(nifsimOpenDescriptors(), 0u) << "left open by the program";
    }

    int ExpectedExit() const {
        return ExitStatus(GetParam().pszWarning != nullptr ? EExit::NotFinite : EExit::Ok);
    }
};

TEST_P(COddValuesCliTest, OneUpload) {
    const std::string strFile = FreshPath("odd.sig");
    CTestConsole console;
    EXPECT_EQ(RunCli({"upload", "FV-ODD", strFile, "--yes"}, console), ExpectedExit());
    EXPECT_EQ(console.OutText(), "Upload Complete.\n");
    const std::string strWarning =
        GetParam().pszWarning != nullptr ? std::string("Warning: ") + GetParam().pszWarning : "";
    EXPECT_EQ(console.ErrText().find("Warning: ") != std::string::npos, !strWarning.empty());
    EXPECT_NE(console.ErrText().find(strWarning), std::string::npos) << console.ErrText();
    EXPECT_NE(FileBytes(strFile).value_or("").find(GetParam().pszInFile), std::string::npos);
}

TEST_P(COddValuesCliTest, InARound) {
    const fs::path folder = fs::path(FreshPath("x")).parent_path() / "round";
    fs::remove_all(folder);
    fs::create_directories(folder);
    CTestConsole console;
    EXPECT_EQ(RunCli({"upload", "--all", folder.string(), "--yes", "--json"}, console),
              ExpectedExit());
    const nlohmann::json device = nlohmann::json::parse(console.OutText())["devices"][0];
    if (GetParam().pszWarning != nullptr) {
        EXPECT_EQ(device["result"], "odd values");
        EXPECT_EQ(device["text"], std::string("odd values: ") + GetParam().pszWarning);
    } else {
        EXPECT_EQ(device["result"], "complete");
    }
    EXPECT_EQ(device["samples"], GetParam().samples.size());
}

#ifdef NEMRA_HISTORY
// Such a file is not recorded in the history: its figures would enter every trend.
TEST_P(COddValuesCliTest, KeptOutOfTheHistoryWithAMessage) {
    const std::string strFile = FreshPath("odd.sig");
    const std::string strUrl = "sqlite:" + FreshPath("odd.sqlite");
    CTestConsole upload;
    EXPECT_EQ(RunCli({"upload", "FV-ODD", strFile, "--yes", "-q", "--db", strUrl}, upload),
              ExpectedExit());
    CTestConsole list;
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "list", "--json"}, list), 0) << list.ErrText();
    const bool bOdd = GetParam().pszWarning != nullptr;
    EXPECT_EQ(nlohmann::json::parse(list.OutText()).size(), bOdd ? 0u : 1u);
    const std::string strMessage =
        bOdd ? strFile + " is not added to the history: " + GetParam().pszWarning : "history";
    EXPECT_EQ(upload.ErrText().find(strMessage) != std::string::npos, bOdd) << upload.ErrText();
}
#endif

INSTANTIATE_TEST_SUITE_P(Values, COddValuesCliTest, ::testing::ValuesIn(OddValueCases()),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
