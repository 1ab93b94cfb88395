// The program's own command line: help, version and usage errors.
#include "cli/CCliApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTestConsole.h"
#include "UploadTestSupport.h"
#include "cli/ExitCodes.h"
#include "cli/Subcommands.h"

namespace {

// Every option name of every subcommand, from the parser they register with.
std::vector<std::string> EveryOption() {
    CLI::App parser;
    std::vector<std::unique_ptr<CSubcommand>> subcommands = AllSubcommands();
    std::vector<std::string> names;
    for (const std::unique_ptr<CSubcommand>& pSubcommand : subcommands) {
        CLI::App* pCommand = pSubcommand->Register(parser);
        names.push_back(pCommand->get_name());
        for (const CLI::Option* pOption : pCommand->get_options()) {
            for (const std::string& strName : pOption->get_lnames()) {
                names.push_back("--" + strName);
            }
            if (pOption->get_positional()) {
                names.push_back(pOption->get_name());
            }
        }
    }
    return names;
}

TEST(CCliAppTest, HelpListsEveryOptionOfEverySubcommandAndEveryExitStatus) {
    CTestConsole console;
    EXPECT_EQ(RunCli({"--help"}, console), 0);

    const std::string strHelp = console.OutText();
    EXPECT_EQ(console.ErrText(), "");
    const std::vector<std::string> options = EveryOption();
    EXPECT_GT(options.size(), 2u);
    for (const std::string& strOption : options) {
        EXPECT_NE(strHelp.find(strOption), std::string::npos) << strOption;
    }
    EXPECT_NE(strHelp.find("--version"), std::string::npos);
    for (const SExitCodeText& code : EXIT_CODE_TEXTS) {
        const std::string strLine =
            std::to_string(ExitStatus(code.eCode)) + "  " + code.pszMeaning + "\n";
        EXPECT_NE(strHelp.find(strLine), std::string::npos) << strLine;
    }
}

// The manual page installed with the program names every option and every exit status.
TEST(CCliAppTest, ManualPageNamesEveryOptionAndExitStatus) {
    const std::optional<std::string> page = FileBytes(NEMRA_CLI_MAN_PAGE);
    ASSERT_TRUE(page.has_value()) << NEMRA_CLI_MAN_PAGE;
    for (std::string strOption : EveryOption()) {
        for (std::string::size_type nAt = 0; (nAt = strOption.find('-', nAt)) != std::string::npos;
             nAt += 2) {
            strOption.replace(nAt, 1, "\\-");
        }
        EXPECT_NE(page->find(strOption), std::string::npos) << strOption;
    }
    const std::string::size_type nSection = page->find(".SH EXIT STATUS\n");
    ASSERT_NE(nSection, std::string::npos);
    for (const SExitCodeText& code : EXIT_CODE_TEXTS) {
        const std::string strItem = ".TP\n.B " + std::to_string(ExitStatus(code.eCode)) + "\n";
        EXPECT_NE(page->find(strItem, nSection), std::string::npos) << strItem;
    }
}

TEST(CCliAppTest, VersionIsTheProgramsVersion) {
    CTestConsole console;
    EXPECT_EQ(RunCli({"--version"}, console), 0);
    EXPECT_EQ(console.OutText(), "1.0.0.1\n");
}

TEST(CCliAppTest, UsageErrorsSayWhatIsWrongAndExitWithTheirOwnStatus) {
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"bogus"},
                                                         {"--bogus"},
                                                         {"devices", "--bogus"},
                                                         {"devices", "extra"},
                                                         {"devices", "--bogus\x1B[2J"}};
    for (const std::vector<std::string>& args : cases) {
        CTestConsole console;
        const std::string strArgs = ::testing::PrintToString(args);
        EXPECT_EQ(RunCli(args, console), ExitStatus(EExit::Usage)) << strArgs;
        EXPECT_EQ(console.OutText(), "") << strArgs;
        // What was typed is repeated escaped, never as a terminal's control sequence.
        EXPECT_EQ(console.ErrText().find('\x1B'), std::string::npos) << strArgs;
        if (args.size() == 2 && args[1].back() == 'J') {
            EXPECT_NE(console.ErrText().find("\\x1B[2J"), std::string::npos) << console.ErrText();
        }
        EXPECT_NE(console.ErrText().find("--help"), std::string::npos) << strArgs;
    }
    CTestConsole console;
    EXPECT_EQ(RunCli({"analyze", "--area", "1\x1B[2J", "in2", "f.sig"}, console),
              ExitStatus(EExit::Usage));
    EXPECT_NE(console.ErrText().find("not \"1\\x1B[2J in2\""), std::string::npos)
        << console.ErrText();
}

}  // namespace
