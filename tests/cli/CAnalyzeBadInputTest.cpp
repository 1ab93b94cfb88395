// nemra-cli analyze on names that are not a plain signature file, each beside a good file: one
// message naming the file, and the good file still analysed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "BadInputs.h"
#include "CTestConsole.h"
#include "UploadTestSupport.h"
#include "cli/ExitCodes.h"

namespace {

class CAnalyzeBadInputTest : public ::testing::TestWithParam<SBadInput> {};

TEST_P(CAnalyzeBadInputTest, OneMessageAndTheOtherFilesGoOn) {
    const std::filesystem::path folder = std::filesystem::path(FreshPath("x")).parent_path();
    CBadInput input(GetParam().eInput, folder);
    const std::string strGood = (folder / "good.sig").string();
    WriteFileBytes(strGood, GOOD_SIGNATURE);
    CTestConsole console;

    const int nExit = RunCli({"analyze", input.Path(), strGood, "--json"}, console);

    const bool bReads = GetParam().pszMessage == nullptr;
    EXPECT_EQ(nExit, ExitStatus(bReads ? EExit::Ok : EExit::Unreadable)) << console.ErrText();
    if (!bReads) {
        const std::string strErr = console.ErrText();
        EXPECT_EQ(strErr.rfind(input.Path() + ": " + GetParam().pszMessage, 0), 0u) << strErr;
        EXPECT_EQ(std::count(strErr.begin(), strErr.end(), '\n'), 1) << strErr;
    }
    EXPECT_NE(console.OutText().find("good.sig"), std::string::npos) << console.OutText();
}

INSTANTIATE_TEST_SUITE_P(Inputs, CAnalyzeBadInputTest, ::testing::ValuesIn(BAD_INPUTS),
                         [](const auto& info) { return std::string(info.param.pszName); });

#ifndef _WIN32  // names with control characters and other bytes are POSIX's
// Names reach the terminal escaped, and JSON whole: as they are, or read as Latin-1 where they
// are not UTF-8.
TEST(CAnalyzeShownTextTest, NamesAreEscapedOnTheTerminalAndWholeInJson) {
    const std::filesystem::path folder = std::filesystem::path(FreshPath("x")).parent_path();
    const std::string strName = (folder / "a\nb\x1B[2J\xFF.sig").string();
    WriteFileBytes(strName, GOOD_SIGNATURE);
    const std::string strMissing = (folder / "gone\r\x1B[K.sig").string();

    CTestConsole table;
    EXPECT_EQ(RunCli({"analyze", strName, strMissing}, table), ExitStatus(EExit::Unreadable));
    for (const std::string& strText : {table.OutText(), table.ErrText()}) {
        EXPECT_EQ(strText.find_first_of("\x1B\r"), std::string::npos) << strText;
    }
    EXPECT_EQ(table.OutText().rfind((folder / "a\\x0Ab\\x1B[2J\xFF.sig: step").string(), 0), 0u)
        << table.OutText();
    EXPECT_EQ(table.ErrText(), (folder / "gone\\x0D\\x1B[K.sig").string() +
                                   ": cannot be opened for reading: No such file or directory\n");

    CTestConsole json;
    EXPECT_EQ(RunCli({"analyze", strName, "--json"}, json), 0) << json.ErrText();
    const nlohmann::json list = nlohmann::json::parse(json.OutText());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["file"], (folder / "a\nb\x1B[2J\xC3\xBF.sig").string());
}
#endif

}  // namespace
