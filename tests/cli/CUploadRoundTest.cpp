// nemra-cli upload --all DIR: a file per signature device, skipped devices listed, failures
// that do not stop the round, the file names, the table and the JSON report.
#include "cli/CUploadRound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "BadPaths.h"
#include "CliTestSupport.h"
#include "ReliabilityTestSupport.h"
#include "cli/CFileNamePattern.h"
#include "cli/ExitCodes.h"

namespace {

namespace fs = std::filesystem;

class CUploadRoundTest : public CCliTest {
protected:
    void SetUp() override {
        CCliTest::SetUp();
        m_folder = fs::path(FreshPath("round")).parent_path() / "round";
        fs::create_directories(m_folder);
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string InFolder(const std::string& strName) const { return (m_folder / strName).string(); }

    nlohmann::json JsonRound(std::vector<std::string> extra, int nExpectedExit,
                             const SLocalTime& now = CTestClock().m_local) {
        std::vector<std::string> args = {"upload", "--all", m_folder.string(), "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        CTestConsole console;
        console.m_clock.m_local = now;
        EXPECT_EQ(RunCli(args, console), nExpectedExit) << console.ErrText();
        return nlohmann::json::parse(console.OutText());
    }

    fs::path m_folder;
};

TEST_F(CUploadRoundTest, WritesTheDialogsFileForEachSignatureDeviceAndATable) {
    CTestConsole console;

    EXPECT_EQ(RunCli({"upload", "--all", m_folder.string(), "--yes", "--incomplete"}, console), 0);

    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"FV-101_2024-03-09.sig", "FV-102_2024-03-09.sig",
                                        "PV-205_2024-03-09.sig"}));
    for (const char* pszTag : {"FV-101", "FV-102", "PV-205"}) {
        EXPECT_EQ(FileBytes(InFolder(std::string(pszTag) + "_2024-03-09.sig")),
                  CommandUpload(pszTag, FreshPath("command.sig")).file)
            << pszTag;
    }
    const std::vector<std::string> lines = TextLines(console.OutText());
    ASSERT_EQ(lines.size(), 6u) << console.OutText();
    const std::regex row(R"((\S+) +(\S+) +(.*\S) +(\S+))");
    const std::vector<std::vector<std::string>> expected = {
        {"DEVICE", "SAMPLES", "RESULT", "FILE"},
        {"FV-101", "400/400", "complete", InFolder("FV-101_2024-03-09.sig")},
        {"FV-102", "300/300", "complete", InFolder("FV-102_2024-03-09.sig")},
        {"PV-205", "137/137", "complete", InFolder("PV-205_2024-03-09.sig")},
        {"TV-310", "-", "skipped: no signature block", "-"},
        {"TT-410", "-", "skipped: no signature block", "-"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, row)) << lines[i];
        EXPECT_EQ((std::vector<std::string>{match[1], match[2], match[3], match[4]}), expected[i]);
        EXPECT_EQ(lines[i].find("RESULT"), i == 0 ? lines[0].find("RESULT") : std::string::npos);
    }
    EXPECT_EQ(lines[1].find("complete"), lines[0].find("RESULT")) << "columns line up";
    EXPECT_EQ(console.ErrText().find("test mode"), std::string::npos) << "never offered";
    EXPECT_EQ(nifsimCallCount("nifWriteObject"), 2u * (400 + 300 + 137)) << "nothing seeded";
}

TEST_F(CUploadRoundTest, AFailingDeviceDoesNotStopTheOthers) {
    nifsimFailNext("nifReadObject", 1, FAULT, "SIG_FV102.SIG_DATA");
    nifsimFailNext("nifOpenPhysicalDevice", 1, FAULT, nullptr);

    const nlohmann::json report = JsonRound({"--yes", "--incomplete"}, 8);

    const nlohmann::json& devices = report["devices"];
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0]["result"], "failed");
    EXPECT_EQ(devices[0]["text"], "failed: Error: Can't open VFD.");
    EXPECT_EQ(devices[0]["file"], nullptr);
    EXPECT_EQ(devices[1]["result"], "failed");
    EXPECT_EQ(devices[1]["text"], "failed: Error reading SIG_DATA. Upload will abort.");
    EXPECT_EQ(devices[1]["samples"], 0);
    EXPECT_EQ(devices[1]["count"], 300);
    EXPECT_EQ(devices[2]["result"], "complete");
    EXPECT_EQ(devices[2]["samples"], 137);
    EXPECT_EQ(devices[2]["file"], InFolder("PV-205_2024-03-09.sig"));
    EXPECT_EQ(devices[3]["result"], "skipped");
    EXPECT_EQ(devices[4]["result"], "skipped");
    EXPECT_EQ(devices[4]["tag"], "TT-410");
    EXPECT_EQ(devices[4]["node"], 0x20);
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"FV-102_2024-03-09.sig", "PV-205_2024-03-09.sig"}));
    const std::optional<std::string> partial = FileBytes(InFolder("FV-102_2024-03-09.sig"));
    ASSERT_TRUE(partial.has_value());
    ExpectHeaderAndWholeRows(CrlfLines(*partial), 0);
}

// A signature device not uploaded because a question was answered no fails the round.
TEST_F(CUploadRoundTest, AnsweredNoCountsAgainstTheRound) {
    const nlohmann::json report = JsonRound({"--yes"}, 8);

    const nlohmann::json& devices = report["devices"];
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0]["result"], "complete");
    EXPECT_EQ(devices[2]["result"], "declined");
    EXPECT_EQ(devices[2]["text"], "declined: signature not complete (--incomplete)");
    EXPECT_EQ(devices[2]["file"], nullptr);
    EXPECT_EQ(JsonRound({"--incomplete"}, 8)["devices"][0]["text"],
              "declined: summary question (--yes)");
}

TEST_F(CUploadRoundTest, CtrlCEndsTheRoundWithTheDevicesNotRun) {
    CTestConsole console;
    // Per device the round looks before it starts and before the summary question, then
    // before each sample: this stops FV-102 before its row 10.
    console.m_nInterruptAfter = (2 + 400) + 2 + 10;

    EXPECT_EQ(RunCli({"upload", "--all", m_folder.string(), "--yes", "--json"}, console),
              ExitStatus(EExit::Interrupted));

    const nlohmann::json devices = nlohmann::json::parse(console.OutText())["devices"];
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0]["result"], "complete");
    EXPECT_EQ(devices[1]["result"], "interrupted");
    EXPECT_EQ(devices[1]["samples"], 10);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(devices[i]["result"], "not run");
    }
}

TEST_F(CUploadRoundTest, NamesFollowThePatternAndNeverRepeat) {
    const nlohmann::json fixed = JsonRound({"--yes", "--incomplete", "--name", "round.sig"}, 0);
    EXPECT_EQ(fixed["devices"][0]["file"], InFolder("round.sig"));
    EXPECT_EQ(fixed["devices"][1]["file"], InFolder("round-2.sig"));
    EXPECT_EQ(fixed["devices"][2]["file"], InFolder("round-3.sig"));

    // The local time of the run, each field in two digits.
    const nlohmann::json fields =
        JsonRound({"--yes", "--incomplete", "--name", "{node}-{tag}-{date}-{time}"}, 0,
                  {{2025, 1, 2}, 7, 5, 9});
    EXPECT_EQ(fields["devices"][0]["file"], InFolder("14-FV-101-2025-01-02-070509"));
}

// This morning's files, a link planted to a file elsewhere and one that leads nowhere: the round
// writes beside them under new names and opens nothing through a link.
TEST_F(CUploadRoundTest, ARoundWritesNewFilesOnly) {
    const std::string strVictim = FreshPath("victim.txt");
    WriteFileBytes(strVictim, "victim");
    WriteFileBytes(InFolder("FV-101_2024-03-09.sig"), "this morning's");
    std::vector<std::string> expected = {"FV-101_2024-03-09-2.sig", "FV-101_2024-03-09.sig",
                                         "FV-102_2024-03-09-2.sig", "FV-102_2024-03-09.sig",
                                         "PV-205_2024-03-09-2.sig", "PV-205_2024-03-09.sig"};
#ifdef _WIN32  // links need rights a test does not have
    WriteFileBytes(InFolder("FV-102_2024-03-09.sig"), "this morning's");
    WriteFileBytes(InFolder("PV-205_2024-03-09.sig"), "this morning's");
#else
    fs::create_symlink(strVictim, InFolder("FV-102_2024-03-09.sig"));
    fs::create_symlink(m_folder / "nowhere.sig", InFolder("PV-205_2024-03-09.sig"));
#endif
    CTestConsole console;

    EXPECT_EQ(RunCli({"upload", "--all", m_folder.string(), "--yes", "--incomplete"}, console), 0)
        << console.ErrText();

    EXPECT_EQ(FilesInFolder(), expected);
    EXPECT_EQ(FileBytes(InFolder("FV-101_2024-03-09.sig")), "this morning's");
    EXPECT_EQ(FileBytes(strVictim), "victim");
    EXPECT_FALSE(fs::exists(m_folder / "nowhere.sig"));
    EXPECT_EQ(FileBytes(InFolder("FV-101_2024-03-09-2.sig")),
              CommandUpload("FV-101", FreshPath("command.sig")).file);
}

#ifndef _WIN32  // Windows keeps a folder with an open file in it
// The writes into a file whose folder has gone succeed; only the check after closing sees it.
TEST_F(CUploadRoundTest, AFolderRemovedMidRoundIsReportedNotComplete) {
    CTestConsole console;
    console.m_onLook = [&](int nLooks) {
        if (nLooks == 2 + 100) {
            fs::remove_all(m_folder);
        }
    };

    EXPECT_EQ(RunCli({"upload", "--all", m_folder.string(), "--yes", "--json"}, console),
              ExitStatus(EExit::RoundFailed));

    const nlohmann::json devices = nlohmann::json::parse(console.OutText())["devices"];
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0]["result"], "failed");
    EXPECT_EQ(devices[0]["text"], "failed: Error writing " + InFolder("FV-101_2024-03-09.sig") +
                                      ": No such file or directory. Upload will abort.");
    EXPECT_EQ(devices[0]["file"], nullptr) << "the name holds nothing of it";
    EXPECT_EQ(devices[0]["samples"], nullptr);
    EXPECT_EQ(devices[1]["result"], "failed");
    EXPECT_EQ(devices[1]["text"], "failed: Can't open file for writing: No such file or directory");

    // The table says the same: no file, no samples.
    fs::create_directories(m_folder);
    CTestConsole table;
    table.m_onLook = console.m_onLook;
    EXPECT_EQ(RunCli({"upload", "--all", m_folder.string(), "--yes"}, table),
              ExitStatus(EExit::RoundFailed));
    const std::vector<std::string> lines = TextLines(table.OutText());
    ASSERT_GE(lines.size(), 2u) << table.OutText();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[1], match, std::regex(R"((\S+) +(\S+) +(.*\S) +(\S+))")));
    EXPECT_EQ((std::vector<std::string>{match[1], match[2], match[4]}),
              (std::vector<std::string>{"FV-101", "-", "-"}));
    EXPECT_EQ(match[3].str().rfind("failed: Error writing ", 0), 0u) << lines[1];
}
#endif

// Another program takes the chosen name between the round's look and its create: the next
// name is used, as for a name found taken.
TEST_F(CUploadRoundTest, ANameTakenJustBeforeTheCreateMovesOnToTheNext) {
    CTestConsole console;
    console.m_onLook = [&](int nLooks) {
        if (nLooks == 1) {  // FV-101's summary question, after its name was chosen
            WriteFileBytes(InFolder("FV-101_2024-03-09.sig"), "the other round's");
        }
    };

    EXPECT_EQ(
        RunCli({"upload", "--all", m_folder.string(), "--yes", "--incomplete", "--json"}, console),
        0)
        << console.ErrText();

    const nlohmann::json devices = nlohmann::json::parse(console.OutText())["devices"];
    EXPECT_EQ(devices[0]["result"], "complete");
    EXPECT_EQ(devices[0]["file"], InFolder("FV-101_2024-03-09-2.sig"));
    EXPECT_EQ(FileBytes(InFolder("FV-101_2024-03-09.sig")), "the other round's");
}

// A name the folder cannot say is free or taken is that device's file error, naming the path
// and the reason, and the round goes on; only a name taken moves on to the next.
TEST_F(CUploadRoundTest, ANameThatCannotBeCheckedIsTheDevicesFileError) {
    const std::string strPattern = std::string(250, 'N') + "{tag}.sig";
    CTestConsole console;

    EXPECT_EQ(
        RunCli({"upload", "--all", m_folder.string(), "--yes", "--json", "--name", strPattern},
               console),
        ExitStatus(EExit::RoundFailed));

    const nlohmann::json devices = nlohmann::json::parse(console.OutText())["devices"];
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0]["result"], "failed");
    EXPECT_EQ(devices[0]["text"],
              std::string("failed: Can't open file for writing: ") + NAME_TOO_LONG);
    const std::string strPath = InFolder(std::string(250, 'N') + "FV-101.sig");
    EXPECT_NE(console.ErrText().find("FV-101: Can't open file for writing\nFV-101: " + strPath +
                                     ": " + NAME_TOO_LONG + "\n"),
              std::string::npos)
        << console.ErrText();
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(CUploadRoundTest, TagCharactersAFileNameCannotHoldAreReplaced) {
    const SNameFields fields{"A/B\\C:D*E?F\"G<H>I|J\x01K", "2024-03-09", "142501", "1A"};
    std::string strError;
    const std::optional<CFileNamePattern> pattern =
        CFileNamePattern::Parse(CFileNamePattern::DEFAULT, strError);
    ASSERT_TRUE(pattern.has_value()) << strError;
    EXPECT_EQ(pattern->NameFor(fields), "A_B_C_D_E_F_G_H_I_J_K_2024-03-09.sig");
    EXPECT_EQ(CFileNamePattern::Parse("{tag}", strError)->NameFor({"..", "", "", ""}), "__");
    EXPECT_EQ(CFileNamePattern::Parse("{tag}", strError)->NameFor({"", "", "", ""}), "_");
    EXPECT_EQ(CFileNamePattern::Parse("{tag}", strError)->NameFor({"V\xE9-1", "", "", ""}),
              "V\xE9-1");
}

TEST_F(CUploadRoundTest, BadPatternsAndFoldersStopBeforeTheBus) {
    const fs::path plain = m_folder / "plain.txt";
    WriteFileBytes(plain.string(), "plain");
    const struct {
        std::vector<std::string> args;
        EExit eExit;
        const char* pszErr;
    } cases[] = {
        {{"--name", "{bogus}.sig"},
         EExit::Usage,
         ": unknown field {bogus}; {tag}, {date}, {time} and {node} are known\n"},
        {{"--name", "{tag"}, EExit::Usage, "unknown field {tag;"},
        {{"--name", "\x1B[2J{tag"}, EExit::Usage, "--name \\x1B[2J{tag: "},
        {{"--name", "sub/{tag}.sig"}, EExit::Usage, ": a file name, not a path\n"},
        {{"--name", ""}, EExit::Usage, ": an empty pattern\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = {"upload", "--all", m_folder.string(), "--yes"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CTestConsole console;
        EXPECT_EQ(RunCli(args, console), ExitStatus(c.eExit));
        EXPECT_NE(console.ErrText().find(c.pszErr), std::string::npos) << console.ErrText();
    }
    const struct {
        fs::path folder;
        const char* pszReason;
    } folders[] = {{m_folder / "missing", "No such file or directory"}, {plain, "Not a directory"}};
    for (const auto& c : folders) {
        CTestConsole console;
        EXPECT_EQ(RunCli({"upload", "--all", c.folder.string(), "--yes"}, console),
                  ExitStatus(EExit::File));
        EXPECT_EQ(console.ErrText(), "nemra-cli upload: " + c.folder.string() +
                                         " is not a folder: " + c.pszReason + "\n");
    }
    EXPECT_EQ(nifsimCallCount(nullptr), 0u);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"plain.txt"});
}

}  // namespace
