// nemra-cli upload TAG FILE: the dialog's upload with its questions answered from the options,
// the terminal, or no; progress, the last line, Ctrl+C and the exit statuses.
#include "CTestClock.h"
#include "cli/CUploadSubcommand.h"

#include "cli/CProgressLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "ReliabilityTestSupport.h"
#include "cli/ExitCodes.h"

namespace {

const std::string SUMMARY_FV101 =
    "The signature was taken with the following parameters:\n\tType = Ramp\n\tSIG_COUNTER = "
    "400\n\tSAMPLE_TIME = 0.100\n\tPressure = Yes\n\nDo you want to upload now?";

class CUploadSubcommandTest : public CCliTest {};

TEST_F(CUploadSubcommandTest, WritesTheBytesOfTheDialogsUploadAndShowsItsQuestion) {
    for (const char* pszTag : {"FV-101", "FV-102"}) {
        SCOPED_TRACE(pszTag);
        const SCommandUpload expected = CommandUpload(pszTag, FreshPath("command.sig"));
        ASSERT_TRUE(expected.file.has_value());
        ASSERT_EQ(expected.shown.size(), 1u);
        const std::string strFile = FreshPath(std::string(pszTag) + ".sig");
        CTestConsole console;

        EXPECT_EQ(RunCli({"upload", pszTag, strFile, "--yes"}, console), 0);

        EXPECT_EQ(FileBytes(strFile), expected.file);
        EXPECT_EQ(console.ErrText(), expected.shown[0].substr(4) + " [y/N] y (--yes)\n");
        EXPECT_EQ(console.OutText(), "Upload Complete.\n");
    }
    EXPECT_EQ(CommandUpload("FV-101", FreshPath("x.sig")).shown[0], "ask:" + SUMMARY_FV101);
}

// Every logged call since the log was turned on, as entry point and object name.
std::vector<std::string> LoggedCallLines() {
    std::vector<std::string> lines;
    for (unsigned long n = 1; nifsimLoggedEntry(n) != nullptr; ++n) {
        lines.push_back(std::string(nifsimLoggedEntry(n)) + " " + nifsimLoggedObject(n));
    }
    return lines;
}

// The program makes the calls of the dialog's Refresh and of the Upload command, in the same
// order on the same objects, then closes what they opened.
TEST_F(CUploadSubcommandTest, MakesTheLibraryCallsOfRefreshAndTheCommandThenItsCloses) {
    std::vector<std::string> expected;
    {
        CQuietPrompt prompt;
        CFieldbusSession session(prompt);
        nifsimEnableCallLog(true);
        ASSERT_EQ(session.ConnectAfresh(), 0);
        CScriptedWindow window(DeviceLineOf(session, "FV-102"), FreshPath("command.sig"));
        window.m_bOkWhenUnscripted = true;
        CUploadCommand(session, window, TestClock()).Run(window.Request());
        expected = LoggedCallLines();
        nifsimEnableCallLog(false);
        session.Close(DESCRIPTOR_LINK);
        session.Close(DESCRIPTOR_SESSION);
    }
    expected.insert(expected.end(), 4, "nifClose ");
    CTestConsole console;
    nifsimEnableCallLog(true);

    EXPECT_EQ(RunCli({"upload", "FV-102", FreshPath("cli.sig"), "--yes"}, console), 0);

    EXPECT_EQ(LoggedCallLines(), expected);
    EXPECT_EQ(expected.size(), 2u * 300 + 24);
}

// How each question is answered, from the options, the terminal or the lack of one.
struct SAnswerCase {
    const char* pszName;
    const char* pszTag;
    std::vector<std::string> options;
    bool bTerminal;  // standard input and standard error
    std::vector<std::string> typed;
    EExit eExit;
    int nRows;  // -1: no file
};

void PrintTo(const SAnswerCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const SAnswerCase ANSWER_CASES[] = {
    {"NoTerminalAnswersNo", "FV-101", {}, false, {"y"}, EExit::Declined, -1},
    {"ErrorsNotOnTheTerminalAnswerNo", "FV-101", {}, true, {"y"}, EExit::Declined, -1},
    {"TypedYes", "FV-101", {}, true, {"y"}, EExit::Ok, 400},
    {"TypedYesInCapitals", "FV-101", {}, true, {" YES "}, EExit::Ok, 400},
    {"EnterMeansNo", "FV-101", {}, true, {""}, EExit::Declined, -1},
    {"AnythingElseIsNo", "FV-101", {}, true, {"sure"}, EExit::Declined, -1},
    {"EndOfInputIsNo", "FV-101", {}, true, {}, EExit::Declined, -1},
    {"YesDoesNotAnswerIncomplete", "PV-205", {"--yes"}, false, {}, EExit::Declined, -1},
    {"IncompleteOnTheTerminal", "PV-205", {"--yes"}, true, {"y"}, EExit::Ok, 137},
    {"IncompleteByOption", "PV-205", {"--yes", "--incomplete"}, false, {}, EExit::Ok, 137},
    {"TestModeNotAsked", "TV-310", {"--yes"}, false, {}, EExit::Declined, -1},
    {"TestModeByOption", "TV-310", {"--yes", "--test-mode"}, false, {}, EExit::Ok, 100},
    {"TestModeWithoutItsBlocks", "TT-410", {"--yes", "--test-mode"}, false, {}, EExit::Bus, -1},
};

class CUploadAnswerTest : public CUploadSubcommandTest,
                          public ::testing::WithParamInterface<SAnswerCase> {};

TEST_P(CUploadAnswerTest, EachQuestionIsAnsweredAsItsOptionsAndTheTerminalSay) {
    const SAnswerCase& c = GetParam();
    const std::string strFile = FreshPath("answered.sig");
    CTestConsole console;
    const bool bErrorsElsewhere = std::string(c.pszName) == "ErrorsNotOnTheTerminalAnswerNo";
    console.m_bInputTerminal = c.bTerminal;
    console.m_bErrorTerminal = c.bTerminal && !bErrorsElsewhere;
    console.m_typed.assign(c.typed.begin(), c.typed.end());
    std::vector<std::string> args = {"upload", c.pszTag, strFile};
    args.insert(args.end(), c.options.begin(), c.options.end());

    EXPECT_EQ(RunCli(args, console), ExitStatus(c.eExit));

    const std::optional<std::string> file = FileBytes(strFile);
    if (c.nRows < 0) {
        EXPECT_EQ(file, std::nullopt);
        EXPECT_EQ(console.OutText(), "");
    } else {
        ASSERT_TRUE(file.has_value());
        ExpectHeaderAndWholeRows(CrlfLines(*file), c.nRows);
        EXPECT_EQ(console.OutText(), "Upload Complete.\n");
    }
    if (!c.bTerminal && c.eExit == EExit::Declined) {
        EXPECT_NE(console.ErrText().find(" [y/N] n (standard input is not a terminal; --"),
                  std::string::npos)
            << console.ErrText();
    }
    if (bErrorsElsewhere) {
        EXPECT_NE(console.ErrText().find(" [y/N] n (standard error is not a terminal; --yes"),
                  std::string::npos)
            << console.ErrText();
        EXPECT_EQ(console.m_typed.size(), 1u) << "nothing read";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CUploadAnswerTest, ::testing::ValuesIn(ANSWER_CASES),
                         [](const ::testing::TestParamInfo<SAnswerCase>& info) {
                             return std::string(info.param.pszName);
                         });

TEST_F(CUploadSubcommandTest, ATerminalSeesALiveLineThatIsWipedBeforeTheLastLine) {
    CTestConsole console;
    console.m_bErrorTerminal = true;

    EXPECT_EQ(RunCli({"upload", "FV-101", FreshPath("live.sig"), "--yes"}, console), 0);

    const std::string strErr = console.ErrText();
    EXPECT_EQ(strErr.rfind(SUMMARY_FV101 + " [y/N] y (--yes)\n\r0 of 400 samples", 0), 0u)
        << strErr;
    EXPECT_NE(strErr.find("\r400 of 400 samples"), std::string::npos) << strErr;
    const std::string::size_type nLast = strErr.rfind("400 of 400 samples");
    const std::string::size_type nLineEnd = strErr.find('\r', nLast);
    ASSERT_NE(nLineEnd, std::string::npos);
    EXPECT_EQ(strErr.substr(nLineEnd), "\r" + std::string(nLineEnd - nLast, ' ') + "\r")
        << "the last paint is wiped to its full width";
    EXPECT_EQ(console.OutText(), "Upload Complete.\n");
}

TEST_F(CUploadSubcommandTest, QuietLeavesOutTheProgressAndTheLastLine) {
    CTestConsole console;
    console.m_bErrorTerminal = true;

    EXPECT_EQ(RunCli({"upload", "FV-101", FreshPath("quiet.sig"), "--yes", "--quiet"}, console), 0);

    EXPECT_EQ(console.ErrText(), SUMMARY_FV101 + " [y/N] y (--yes)\n");
    EXPECT_EQ(console.OutText(), "");
}

TEST_F(CUploadSubcommandTest, ProgressTextGivesDoneOfCountRateAndTimeLeft) {
    EXPECT_EQ(CProgressLine::Text(0, 400, 0.0), "0 of 400 samples");
    EXPECT_EQ(CProgressLine::Text(100, 400, 2.0), "100 of 400 samples, 50 samples/s, 0:06 left");
    EXPECT_EQ(CProgressLine::Text(10, 4000, 1.0), "10 of 4000 samples, 10 samples/s, 6:39 left");
    EXPECT_EQ(CProgressLine::Text(400, 400, 8.0), "400 of 400 samples, 50 samples/s, 0:00 left");
}

// Ctrl+C during the loop: the rows read so far, the device closed, "Upload aborted.".
TEST_F(CUploadSubcommandTest, CtrlCKeepsTheWholeRowsAndClosesEverything) {
    for (const int nRows : {0, 1, 250}) {
        SCOPED_TRACE(nRows);
        const std::string strFile = FreshPath("interrupted.sig");
        CTestConsole console;
        // The program looks once after connecting, once before the summary question, then
        // before each sample.
        console.m_nInterruptAfter = 2 + nRows;

        EXPECT_EQ(RunCli({"upload", "FV-101", strFile, "--yes"}, console),
                  ExitStatus(EExit::Interrupted));

        const std::optional<std::string> file = FileBytes(strFile);
        ASSERT_TRUE(file.has_value());
        ExpectHeaderAndWholeRows(CrlfLines(*file), nRows);
        EXPECT_EQ(console.OutText(), "Upload aborted.\n");
        EXPECT_NE(
            console.ErrText().find("nemra-cli: interrupted; " + strFile + " keeps the first " +
                                   std::to_string(nRows) + " of 400 samples\n"),
            std::string::npos)
            << console.ErrText();
        EXPECT_EQ(nifsimOpenDescriptors(), 0u);
    }
}

TEST_F(CUploadSubcommandTest, CtrlCBeforeTheSummaryWritesNothing) {
    const std::string strFile = FreshPath("early.sig");
    CTestConsole console;
    console.m_nInterruptAfter = 1;

    EXPECT_EQ(RunCli({"upload", "FV-101", strFile, "--yes"}, console),
              ExitStatus(EExit::Interrupted));

    EXPECT_EQ(FileBytes(strFile), std::nullopt);
    EXPECT_EQ(nifsimCallCount("nifWriteObject"), 0u);
}

TEST_F(CUploadSubcommandTest, UnknownTagAndBadArgumentsHaveTheirOwnStatus) {
    const std::string strFile = FreshPath("never.sig");
    const struct {
        std::vector<std::string> args;
        EExit eExit;
        const char* pszErr;
    } cases[] = {
        {{"upload", "FV-999", strFile, "--yes"},
         EExit::NoDevice,
         "nemra-cli: no device FV-999 on the bus; nemra-cli devices lists them\n"},
        {{"upload", "FV-10", strFile, "--yes"}, EExit::NoDevice, nullptr},
        {{"upload", "FV-101", "", "--yes"}, EExit::Usage, "Error: You must enter a file name.\n"},
        {{"upload", "FV-101"}, EExit::Usage, nullptr},
        {{"upload"}, EExit::Usage, nullptr},
        {{"upload", "FV-101", strFile, "--all", "."}, EExit::Usage, nullptr},
        {{"upload", "FV-101", strFile, "--json"}, EExit::Usage, nullptr},
        {{"upload", "FV-101", strFile, "--name", "{tag}.sig"}, EExit::Usage, nullptr},
        {{"upload", "--all", ".", "--test-mode"}, EExit::Usage, nullptr},
        {{"upload", "FV-101", strFile, "surplus"}, EExit::Usage, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CTestConsole console;
        EXPECT_EQ(RunCli(c.args, console), ExitStatus(c.eExit));
        EXPECT_EQ(console.OutText(), "");
        EXPECT_NE(console.ErrText(), "");
        if (c.pszErr != nullptr) {
            EXPECT_EQ(console.ErrText(), c.pszErr);
        }
        EXPECT_EQ(FileBytes(strFile), std::nullopt);
    }
}

}  // namespace
