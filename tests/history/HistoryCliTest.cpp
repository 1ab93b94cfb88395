// nemra-cli history's answers and exit statuses: the tables as CSV, and each kind of failure
// with its status and a message that names it (never the password of an address).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "HistoryTestSupport.h"
#include "RampFile.h"
#include "UploadTestSupport.h"

namespace {

std::size_t Lines(const std::string& strText) {
    return static_cast<std::size_t>(std::count(strText.begin(), strText.end(), '\n'));
}

TEST(HistoryCliTest, TablesAsCsvHaveAHeaderAndARowEach) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::string strA = WriteTestFile("FV-1_2023-01-01.sig", RampFileBytes({"01/01/23", 0.5}));
    const std::string strB = WriteTestFile("FV-1_2025-01-01.sig", RampFileBytes({"01/01/25", 1.5}));
    const std::string strC = WriteTestFile("PV-2_2025-01-01.sig", RampFileBytes({"01/01/25", 0.5}));
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "import", strA, strB, strC}).nStatus, 0);

    const SCliRun list = RunCli({"history", "--db", strUrl, "list", "--csv"});
    EXPECT_EQ(Lines(list.strOut), 4u) << list.strOut;
    EXPECT_EQ(list.strOut.rfind("id,tag,date,type,as,status,", 0), 0u) << list.strOut;
    const SCliRun since = RunCli({"history", "--db", strUrl, "list", "--since", "2024-06-01"});
    EXPECT_EQ(Lines(since.strOut), 3u) << since.strOut;
    const SCliRun trend =
        RunCli({"history", "--db", strUrl, "trend", "FV-1", "--figure", "friction_psi", "--csv"});
    EXPECT_EQ(Lines(trend.strOut), 3u) << trend.strOut;
    EXPECT_NE(trend.strOut.find(",2023-01-01,0.5"), std::string::npos) << trend.strOut;
    const SCliRun worklist = RunCli({"history", "--db", strUrl, "worklist", "--csv"});
    ASSERT_EQ(Lines(worklist.strOut), 3u) << worklist.strOut;
    EXPECT_NE(worklist.strOut.find("\r\nFV-1,"), std::string::npos) << worklist.strOut;
    EXPECT_NE(worklist.strOut.find("friction_psi 0.50"), std::string::npos) << worklist.strOut;
}

TEST(HistoryCliTest, EachFailureHasItsStatusAndSaysWhat) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::string strGood = WriteTestFile("FV-1.sig", RampFileBytes({}));
    const std::string strBad = WriteTestFile("FV-2.sig", "Pelto 7200 ramp signature\r\n");
    const std::string strDamaged = WriteTestFile("damaged.sqlite", "not a database at all, no");
    const std::string strTaken = WriteTestFile("taken.sig", "taken");
    const std::string strFifo = FreshPath("out.fifo");
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    // The store's file under a second name: a write there would lose the whole history.
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "list"}).nStatus, 0);
    const std::string strStoreLink = FreshPath("also-the-store");
    std::filesystem::create_hard_link(strUrl.substr(7), strStoreLink);
    const std::string strFolder = FreshPath("a-folder");
    std::filesystem::create_directory(strFolder);
    const struct {
        const char* pszName;
        std::vector<std::string> args;
        int nStatus;
        const char* pszSaid;
    } CASES[] = {
        {"RefusedFile", {"history", "--db", strUrl, "import", strBad, strGood}, 9, "refused"},
        {"NoSuchRecord", {"history", "--db", strUrl, "show", "99"}, 10, "no signature #99"},
        {"NotAnId", {"history", "--db", strUrl, "get", "x", FreshPath("x.sig")}, 2, "whole number"},
        {"UnknownFigure",
         {"history", "--db", strUrl, "trend", "FV-1", "--figure", "fun"},
         2,
         "no figure fun"},
        {"BadSince", {"history", "--db", strUrl, "list", "--since", "03/09/24"}, 2, "yyyy-mm-dd"},
        {"DamagedStore",
         {"history", "--db", "sqlite:" + strDamaged, "list"},
         10,
         "not a Nemra history store"},
        {"Password",
         {"history", "--db", "postgresql://u:Sekr3t@localhost/plant", "list"},
         2,
         "PGPASSWORD"},
        {"UnknownAddress", {"history", "--db", "mysql://plant", "list"}, 2, "sqlite:PATH"},
        {"BadSheet",
         {"history", "--db", strUrl, "import", strGood, "--valve", strBad},
         2,
         "--valve"},
        {"MissingSheet",
         {"history", "--db", strUrl, "import", strGood, "--valve", "/nonexistent/s.json"},
         2,
         "/nonexistent/s.json: No such file or directory"},
        {"MissingFile",
         {"history", "--db", strUrl, "import", "/nonexistent/f.sig"},
         9,
         "/nonexistent/f.sig: refused: cannot be read: No such file or directory"},
        {"WatchNoFolder",
         {"history", "--db", strUrl, "watch", "/nonexistent"},
         2,
         "/nonexistent is not a folder: No such file or directory"},
        {"GetOverAFile",
         {"history", "--db", strUrl, "get", "1", strTaken},
         6,
         "taken.sig: File exists; --force replaces it"},
        {"ExportIntoNoFolder",
         {"history", "--db", strUrl, "export", "--csv", "/nonexistent/h.csv"},
         6,
         "/nonexistent/h.csv could not be written: No such file or directory"},
        {"GetIntoAFifo",
         {"history", "--db", strUrl, "get", "1", strFifo, "--force"},
         6,
         "out.fifo: not a regular file"},
        {"ExportOverTheStore",
         {"history", "--db", strUrl, "export", "--csv", strStoreLink, "--force"},
         6,
         "is the history store itself"},
        {"ImportWithoutEnd",
         {"history", "--db", strUrl, "import", "/dev/zero", strGood},
         9,
         "/dev/zero: refused: cannot be read: larger than a signature can be"},
        {"StoreIsAFolder",
         {"history", "--db", "sqlite:" + strFolder, "list"},
         10,
         "a-folder: unable to open database file (Is a directory)"},
    };
    for (const auto& c : CASES) {
        const SCliRun run = RunCli(c.args);
        EXPECT_EQ(run.nStatus, c.nStatus) << c.pszName << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(c.pszSaid), std::string::npos) << c.pszName << ": " << run.strErr;
        EXPECT_EQ(run.strErr.find("Sekr3t"), std::string::npos) << c.pszName;
    }
    EXPECT_EQ(FileBytes(strDamaged), "not a database at all, no");
    EXPECT_EQ(FileBytes(strTaken), "taken");
    EXPECT_EQ(std::filesystem::status(strFifo).type(), std::filesystem::file_type::fifo);
    // The history is whole after every refusal.
    const SCliRun list = RunCli({"history", "--db", strUrl, "list", "--csv"});
    EXPECT_NE(list.strOut.find("\r\n1,FV-1,"), std::string::npos) << list.strErr;
}

#ifndef _WIN32
// Tags, texts and names of any bytes: escaped in tables and messages, whole in JSON (read as
// Latin-1 where they are not UTF-8), never an exception.
TEST(HistoryCliTest, AnyBytesAreEscapedInTablesAndWholeInJson) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::string strFile = WriteTestFile("FV\x1B[2J\xFF.sig", RampFileBytes({}));
    const std::string strTag = "FV\x1B]0;\xE9";
    const SCliRun import = RunCli({"history", "--db", strUrl, "import", strFile, "--tag", strTag,
                                   "--note", "a\nb", "--technician", "\xFF", "--json"});
    ASSERT_EQ(import.nStatus, 0) << import.strErr;
    EXPECT_EQ(nlohmann::json::parse(import.strOut)[0]["file"],
              std::filesystem::path(strFile).parent_path().string() + "/FV\x1B[2J\xC3\xBF.sig");

    const std::vector<std::string> tables[] = {
        {"list"}, {"show", "1"}, {"worklist"}, {"trend", strTag, "--figure", "friction_psi"}};
    for (const std::vector<std::string>& verb : tables) {
        std::vector<std::string> args = {"history", "--db", strUrl};
        args.insert(args.end(), verb.begin(), verb.end());
        const SCliRun table = RunCli(args);
        EXPECT_EQ(table.nStatus, 0) << verb[0] << ": " << table.strErr;
        EXPECT_EQ(table.strOut.find('\x1B'), std::string::npos) << table.strOut;
        if (verb[0] != "trend") {
            EXPECT_NE(table.strOut.find("FV\\x1B]0;\xE9"), std::string::npos) << table.strOut;
        }
        args.push_back("--json");
        const SCliRun json = RunCli(args);
        ASSERT_EQ(json.nStatus, 0) << verb[0] << ": " << json.strErr;
        const nlohmann::json answer = nlohmann::json::parse(json.strOut);
        const nlohmann::json& record = answer.is_array() ? answer[0] : answer;
        EXPECT_EQ(record["tag"], "FV\x1B]0;\xC3\xA9") << json.strOut;
    }
    const nlohmann::json shown =
        nlohmann::json::parse(RunCli({"history", "--db", strUrl, "show", "1", "--json"}).strOut);
    EXPECT_EQ(shown["note"], "a\nb");
    EXPECT_EQ(shown["technician"], "\xC3\xBF");
}
#endif

// get and export write whole files under new names; --force replaces a regular file only, a
// link is refused with or without it and never followed; "-" is standard output.
TEST(HistoryCliTest, FilesWrittenNeverFollowALinkNorReplaceUnasked) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::string strGood = WriteTestFile("FV-1.sig", RampFileBytes({}));
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "import", strGood}).nStatus, 0);
    const std::filesystem::path folder = std::filesystem::path(strGood).parent_path();
    for (const std::string strVerb : {"get", "export"}) {
        const std::string strOut = (folder / (strVerb + ".out")).string();
        const std::string strNowhere = (folder / (strVerb + ".nowhere")).string();
        std::filesystem::create_symlink(strNowhere, strOut);
        const std::vector<std::string> args =
            strVerb == "get"
                ? std::vector<std::string>{"history", "--db", strUrl, "get", "1", strOut}
                : std::vector<std::string>{"history", "--db", strUrl, "export", "--csv", strOut};
        for (const bool bForce : {false, true}) {
            std::vector<std::string> run = args;
            if (bForce) {
                run.push_back("--force");
            }
            const SCliRun refused = RunCli(run);
            EXPECT_EQ(refused.nStatus, 6) << strVerb << bForce;
            EXPECT_NE(refused.strErr.find("not a regular file"), std::string::npos)
                << refused.strErr;
            EXPECT_TRUE(std::filesystem::is_symlink(strOut)) << strVerb << bForce;
            EXPECT_FALSE(std::filesystem::exists(strNowhere)) << strVerb << bForce;
        }

        const std::string strFile = (folder / (strVerb + ".file")).string();
        WriteFileBytes(strFile, "old");
        std::vector<std::string> forced = args;
        forced.back() = strFile;
        forced.push_back("--force");
        const SCliRun run = RunCli(forced);
        EXPECT_EQ(run.nStatus, 0) << strVerb << ": " << run.strErr;
        EXPECT_EQ(FileBytes(strFile) == FileBytes(strGood), strVerb == "get");

        forced[forced.size() - 2] = "-";
        const SCliRun out = RunCli(forced);
        EXPECT_EQ(out.nStatus, 0) << strVerb << ": " << out.strErr;
        EXPECT_EQ(out.strOut, *FileBytes(strFile)) << strVerb;
        EXPECT_FALSE(std::filesystem::exists(folder / "-"));
    }
}

// A folder's entries named *.sig that are no signature file are each listed with the reason,
// and the rest imported.
TEST(HistoryCliTest, AFolderImportListsEachEntryItRefuses) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const std::filesystem::path folder = FreshPath("plant");
    std::filesystem::create_directories(folder / "dir.sig");
    WriteFileBytes((folder / "FV-1.sig").string(), RampFileBytes({}));
    ASSERT_EQ(mkfifo((folder / "fifo.sig").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.sig");
    std::filesystem::create_symlink("loop.sig", folder / "loop.sig");

    const SCliRun run = RunCli({"history", "--db", strUrl, "import", folder.string()});
    EXPECT_EQ(run.nStatus, 9) << run.strErr;
    EXPECT_NE(run.strOut.find("FV-1.sig: added as #1"), std::string::npos) << run.strOut;
    for (const char* pszSaid :
         {"dir.sig: refused: cannot be read: a folder", "fifo.sig: refused: the file is empty",
          "zero.sig: refused: cannot be read: larger than a signature can be",
          "loop.sig: refused: cannot be read: Too many levels of symbolic links"}) {
        EXPECT_NE(run.strErr.find(pszSaid), std::string::npos) << pszSaid << "\n" << run.strErr;
    }
}

}  // namespace
