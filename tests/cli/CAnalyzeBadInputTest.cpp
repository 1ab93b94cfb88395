// nemra-cli analyze on names that are not a plain signature file, each beside a good file: one
// message naming the file, and the good file still analysed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

}  // namespace
