// nemra-cli history's answers and exit statuses: the tables as CSV, and each kind of failure
// with its status and a message that names it (never the password of an address).
#include <gtest/gtest.h>

#include <algorithm>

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
    };
    for (const auto& c : CASES) {
        const SCliRun run = RunCli(c.args);
        EXPECT_EQ(run.nStatus, c.nStatus) << c.pszName << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(c.pszSaid), std::string::npos) << c.pszName << ": " << run.strErr;
        EXPECT_EQ(run.strErr.find("Sekr3t"), std::string::npos) << c.pszName;
    }
    EXPECT_EQ(FileBytes(strDamaged), "not a database at all, no");
}

}  // namespace
