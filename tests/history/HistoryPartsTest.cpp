// The history's parts that need no store: the tag from a round's file name, the header's date,
// the worklist's ranking, the folder watch's wait for a whole file, the CSV's quoting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "UploadTestSupport.h"
#include "history/CFolderWatch.h"
#include "history/CHistoryCsv.h"
#include "history/CHistoryError.h"
#include "history/CSignatureDate.h"
#include "history/CStoreUrl.h"
#include "history/CTagFromName.h"
#include "history/CWorklist.h"

namespace {

TEST(TagFromNameTest, TheRoundsDateAndTimePartsAreNotTheTag) {
    const struct {
        const char* pszPath;
        const char* pszTag;
    } CASES[] = {
        {"FV-101_2026-12-18.sig", "FV-101"},
        {"/plant/round/FV-101_2026-12-18_142501.sig", "FV-101"},
        {"C:\\share\\PV-205_142501_2026-12-18.sig", "PV-205"},
        {"FV-101_2026-12-18-2.sig", "FV-101"},
        {"TT_410_2026-12-18.sig", "TT_410"},
        {"FV-101_node14_2026-12-18.sig", "FV-101_node14"},
        {"FV-101.sig", "FV-101"},
        {"FV-101_2026-1-18.sig", "FV-101_2026-1-18"},
        {"FV-101_20261218.sig", "FV-101_20261218"},
        {"_2026-12-18.sig", "_2026-12-18"},
        {".sig", ".sig"},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(CTagFromName::FromPath(c.pszPath), c.pszTag) << c.pszPath;
    }
}

TEST(StoreUrlTest, WithoutDbOrNemraDbTheStoreIsAFileInTheUsersDataFolder) {
    const std::string strData = FreshPath("data");
    ::setenv("XDG_DATA_HOME", strData.c_str(), 1);
    ::unsetenv("NEMRA_DB");
    EXPECT_EQ(CStoreUrl::Resolve(std::nullopt), "sqlite:" + strData + "/nemra/history.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(strData + "/nemra"));
    ::setenv("NEMRA_DB", "sqlite:/elsewhere.sqlite", 1);
    EXPECT_EQ(CStoreUrl::Resolve(std::nullopt), "sqlite:/elsewhere.sqlite");
    EXPECT_EQ(CStoreUrl::Resolve(std::string("sqlite:/given.sqlite")), "sqlite:/given.sqlite");
    ::unsetenv("NEMRA_DB");
    ::unsetenv("XDG_DATA_HOME");
    for (const char* pszBad : {"mysql://plant", "sqlite:", "/plain/path.sqlite"}) {
        EXPECT_THROW(CStoreUrl::Connect(pszBad), CHistoryError) << pszBad;
    }
}

TEST(SignatureDateTest, HeaderDatesBecomeSortableOrAreRefused) {
    EXPECT_EQ(CSignatureDate::Iso("03/09/24"), "2024-03-09");
    EXPECT_EQ(CSignatureDate::Iso("12/31/99"), "1999-12-31");
    EXPECT_EQ(CSignatureDate::Iso("02/29/24"), "2024-02-29");
    for (const char* pszBad : {"02/29/23", "13/01/24", "00/10/24", "3/9/24", "03-09-24", ""}) {
        EXPECT_FALSE(CSignatureDate::Iso(pszBad)) << pszBad;
    }
    EXPECT_EQ(*CSignatureDate::Days("2024-03-09") - *CSignatureDate::Days("2023-03-09"), 366);
    EXPECT_EQ(CSignatureDate::Days("1970-01-01"), 0);
}

SOverviewRow Row(const char* pszTag, const char* pszDate, const char* pszAs, double fFriction,
                 std::optional<std::string> strStatus = std::nullopt) {
    return {0, pszTag, pszDate, pszAs, std::move(strStatus), {{"friction_psi", fFriction, {}}}};
}

TEST(WorklistTest, GradeFirstThenTheFastestDriftFromTheBaseline) {
    const std::vector<SOverviewRow> rows = {
        Row("A-1", "2020-01-01", "", 1.0),
        Row("A-1", "2024-01-01", "", 1.02),
        Row("B-2", "2020-01-01", "", 0.5),
        Row("B-2", "2022-01-01", "", 1.5),
        Row("B-2", "2022-01-02", "as-left", 0.5),
        Row("B-2", "2024-01-01", "", 0.55),
        Row("C-3", "2021-01-01", "", 0.5),
        Row("C-3", "2023-01-01", "", 1.5),
        Row("D-4", "2023-01-01", "", 0.5, "maintenance_required"),
        Row("E-5", "2023-01-01", "", 0.5, "out_of_specification"),
    };
    const std::vector<SWorklistEntry> entries = CWorklist::Build(rows, {"friction_psi"});
    ASSERT_EQ(entries.size(), 5u);
    const char* const ORDER[] = {"E-5", "D-4", "C-3", "B-2", "A-1"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].strTag, ORDER[i]) << i;
    }
    // C-3 doubled and more in two years; B-2 was repaired, its baseline is the as-left.
    const SWorklistEntry& c3 = entries[2];
    ASSERT_EQ(c3.changes.size(), 1u);
    EXPECT_NEAR(*c3.changes[0].fPerYear, 0.5, 0.01);
    ASSERT_EQ(c3.reasons.size(), 1u);
    EXPECT_NE(c3.reasons[0].find("friction_psi 0.500 to 1.500 since 2021-01-01 (+0.500 a year)"),
              std::string::npos)
        << c3.reasons[0];
    EXPECT_EQ(entries[3].strBaselineDate, "2022-01-02");
    EXPECT_TRUE(entries[3].reasons.empty());
    EXPECT_TRUE(entries[4].reasons.empty());
    EXPECT_EQ(entries[1].reasons.at(0), "latest signature graded maintenance_required");
}

TEST(FolderWatchTest, AFileIsGivenOnceItHasStoppedGrowing) {
    const std::string strFile = FreshPath("FV-1_2026-12-18.sig");
    const std::string strFolder = std::filesystem::path(strFile).parent_path().string();
    CFolderWatch watch({strFolder}, 2);
    std::ofstream file(strFile, std::ios::binary);
    file << "Pelto 7200 ramp signature\r\n" << std::flush;
    EXPECT_TRUE(watch.Poll().empty());
    file << "1.0\r\n" << std::flush;
    EXPECT_TRUE(watch.Poll().empty());
    EXPECT_TRUE(watch.Poll().empty());
    EXPECT_EQ(watch.Poll(), std::vector<std::string>{strFile});
    EXPECT_TRUE(watch.Poll().empty());
    file << "01/01/26\r\n" << std::flush;  // changed again: given again once it settles
    watch.Poll();
    watch.Poll();
    EXPECT_EQ(watch.Poll(), std::vector<std::string>{strFile});
    WriteFileBytes(strFolder + "/notes.txt", "not a signature");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(watch.Poll().empty());
    }
}

TEST(HistoryCsvTest, FieldsAreQuotedWhereTheyMustBeAndFiguresGetColumns) {
    SHistoryRecord a;
    a.nId = 1;
    a.strTag = "FV-1";
    a.strDate = "2024-01-01";
    a.strType = "ramp";
    a.strNote = "said \"stiff\", then\nrepacked";
    a.figures = {{"friction_psi", 0.5, {}}};
    SHistoryRecord b = a;
    b.nId = 2;
    b.strNote = "";
    // A figure that is not finite (kept by an older store) is an empty field, never "inf".
    b.figures = {{"t63_s", 1.25, {}}, {"friction_psi", HUGE_VAL, {}}};
    std::ostringstream out;
    CHistoryCsv::Write(out, {a, b});
    EXPECT_EQ(out.str(),
              "id,tag,date,type,as,status,technician,work_order,note,friction_psi,t63_s\r\n"
              "1,FV-1,2024-01-01,ramp,,,,,\"said \"\"stiff\"\", then\nrepacked\",0.5,\r\n"
              "2,FV-1,2024-01-01,ramp,,,,,,,1.25\r\n");
}

}  // namespace
