// Three valves over four years, their signatures made by the stand-in's actuator model and
// uploaded into files as a technician gets them: FV-101's friction grows, PV-202's spring
// relaxes (its bench set creeps up), TV-303 stays as it was. Imported with nemra-cli into SQLite,
// and into PostgreSQL by two imports at once: every signature is listed once, the trends give
// each year's figures in date order, and the worklist puts the two drifting valves first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "CTestClock.h"
#include "HistoryTestSupport.h"
#include "ModelUpload.h"
#include "UploadTestSupport.h"

namespace {

using nlohmann::json;

struct SYear {
    int nYear;
    double fFrictionPsi[3];  // FV-101, PV-202, TV-303
    double fBenchLowPsi[3];
};

const char* const TAGS[] = {"FV-101", "PV-202", "TV-303"};
const SYear YEARS[] = {
    {2023, {0.6, 0.5, 0.6}, {3.0, 3.0, 3.0}},
    {2024, {1.1, 0.5, 0.6}, {3.0, 3.4, 3.0}},
    {2025, {1.7, 0.5, 0.6}, {3.0, 3.8, 3.0}},
    {2026, {2.4, 0.5, 0.6}, {3.0, 4.2, 3.0}},
};

std::string ModelJson(double fFrictionPsi, double fBenchLowPsi, int nSeed) {
    char sz[400];
    std::snprintf(sz, sizeof sz,
                  R"({"test": "ramp", "samples": 400, "springLowPsi": %.3f, "springHighPsi": 15,
                  "slidingFrictionPsi": %.3f, "staticFrictionPsi": %.3f, "supplyPsi": 25,
                  "pressureNoisePsi": 0.02, "positionNoisePercent": 0.05, "seed": %d})",
                  fBenchLowPsi, fFrictionPsi, 1.1 * fFrictionPsi, nSeed);
    return sz;
}

class CValveYearsTest : public ::testing::Test {
protected:
    // The folder of the twelve files, uploaded by the first test that asks.
    static const std::string& Folder() {
        if (!s_strFolder.empty()) {
            return s_strFolder;
        }
        for (const SYear& year : YEARS) {
            for (int v = 0; v < 3; ++v) {
                CTestClock clock;
                clock.m_local.date = {year.nYear, 3 + v, 10};
                char szName[64];
                std::snprintf(szName, sizeof szName, "%s_%04d-%02d-10.sig", TAGS[v], year.nYear,
                              3 + v);
                const SModelSignature upload = UploadModel(
                    ModelJson(year.fFrictionPsi[v], year.fBenchLowPsi[v], year.nYear * 3 + v), 0.1,
                    true, true, szName, clock);
                s_strFolder = std::filesystem::path(upload.strFile).parent_path().string();
            }
        }
        return s_strFolder;
    }

    static json Json(const std::vector<std::string>& args) {
        const SCliRun run = RunCli(args);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        return json::parse(run.strOut, nullptr, false);
    }

    static void CheckHistory(const std::string& strUrl) {
        const json list = Json({"history", "--db", strUrl, "list", "--json"});
        ASSERT_TRUE(list.is_array());
        EXPECT_EQ(list.size(), 12u);
        std::set<std::string> seen;
        for (const json& record : list) {
            seen.insert(record["tag"].get<std::string>() + " " + record["date"].get<std::string>());
        }
        EXPECT_EQ(seen.size(), 12u);

        for (int v = 0; v < 3; ++v) {
            const json friction = Json({"history", "--db", strUrl, "trend", TAGS[v], "--figure",
                                        "friction_psi", "--json"});
            const json bench = Json({"history", "--db", strUrl, "trend", TAGS[v], "--figure",
                                     "bench_set_low_psi", "--json"});
            ASSERT_EQ(friction["points"].size(), 4u) << TAGS[v];
            ASSERT_EQ(bench["points"].size(), 4u) << TAGS[v];
            for (int y = 0; y < 4; ++y) {
                char szDate[16];
                std::snprintf(szDate, sizeof szDate, "%04d-%02d-10", YEARS[y].nYear, 3 + v);
                EXPECT_EQ(friction["points"][y]["date"], szDate);
                const double fFriction = YEARS[y].fFrictionPsi[v];
                EXPECT_NEAR(friction["points"][y]["value"].get<double>(), fFriction,
                            0.1 * fFriction)
                    << TAGS[v] << " " << szDate;
                EXPECT_NEAR(bench["points"][y]["value"].get<double>(), YEARS[y].fBenchLowPsi[v],
                            0.2)
                    << TAGS[v] << " " << szDate;
            }
        }

        const json worklist = Json({"history", "--db", strUrl, "worklist", "--json"});
        ASSERT_EQ(worklist.size(), 3u);
        const std::set<std::string> first = {worklist[0]["tag"], worklist[1]["tag"]};
        EXPECT_EQ(first, (std::set<std::string>{"FV-101", "PV-202"}));
        EXPECT_EQ(worklist[2]["tag"], "TV-303");
        EXPECT_FALSE(worklist[0]["reasons"].empty());
        EXPECT_FALSE(worklist[1]["reasons"].empty());
        EXPECT_TRUE(worklist[2]["reasons"].empty()) << worklist[2].dump();
        EXPECT_GT(worklist[0]["changes"]["friction_psi"]["per_year"].get<double>() +
                      worklist[1]["changes"]["bench_set_low_psi"]["per_year"].get<double>(),
                  0.5);
    }

    static std::string s_strFolder;
};

std::string CValveYearsTest::s_strFolder;

TEST_F(CValveYearsTest, IntoSqlite) {
    const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
    const SCliRun run = RunCli({"history", "--db", strUrl, "import", Folder()});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    CheckHistory(strUrl);

    const std::string strBack = FreshPath("back.sig");
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "get", "1", strBack}).nStatus, 0);
    const json one = Json({"history", "--db", strUrl, "show", "1", "--json"});
    EXPECT_EQ(FileBytes(strBack), FileBytes(one["source_file"].get<std::string>()));
    const std::string strCsv = FreshPath("plant.csv");
    ASSERT_EQ(RunCli({"history", "--db", strUrl, "export", "--csv", strCsv}).nStatus, 0);
    const std::string strText = FileBytes(strCsv).value_or("");
    EXPECT_EQ(std::count(strText.begin(), strText.end(), '\n'), 13);
}

TEST_F(CValveYearsTest, IntoPostgresByTwoImportsAtOnce) {
    const std::string strUrl = FreshStoreUrl(EEngine::Postgres);
    const std::vector<SCliRun> runs =
        RunClis({{"history", "--db", strUrl, "import", Folder(), "--json"},
                 {"history", "--db", strUrl, "import", Folder(), "--json"}});
    int nAdded = 0;
    for (const SCliRun& run : runs) {
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        for (const json& result : json::parse(run.strOut)) {
            nAdded += result["result"] == "added";
        }
    }
    EXPECT_EQ(nAdded, 12);
    CheckHistory(strUrl);
}

// A valve that sticks and slips or hunts needs work however its figures drift: on the worklist
// it comes before a healthy valve whose tag sorts first, on either finding.
TEST(CWorklistFindingsTest, AValveThatSticksOrHuntsComesBeforeAHealthyOne) {
    struct SCase {
        const char* pszFinding;
        const char* pszModel;
        double fSampleTimeS;
        bool bRamp;
    };
    const SCase cases[] = {
        {"stick_slip",
         R"({"test": "ramp", "samples": 400, "staticFrictionPsi": 2.0, "slidingFrictionPsi": 1.0,
            "breathingPsiPerPercentS": 0.0002, "seed": 11})",
         0.1, true},
        {"hunting",
         R"({"test": "step", "steps": [30, 50], "seed": 5, "samples": 400,
            "positionNoisePercent": 0.05, "pressureNoisePsi": 0, "staticFrictionPsi": 1.2,
            "slidingFrictionPsi": 0.4, "gainPsiPerPercent": 0.6, "resetPsiPerPercentS": 3})",
         0.05, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszFinding);
        const std::string strHealthy =
            UploadModel(ModelJson(0.6, 3.0, 7), 0.1, true, true, "AV-100_2026-03-10.sig").strFile;
        const std::string strSick =
            UploadModel(c.pszModel, c.fSampleTimeS, c.bRamp, c.bRamp, "ZV-900_2026-03-10.sig")
                .strFile;
        const std::string strUrl = FreshStoreUrl(EEngine::Sqlite);
        const SCliRun run = RunCli({"history", "--db", strUrl, "import", strHealthy, strSick});
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const SCliRun list = RunCli({"history", "--db", strUrl, "worklist", "--json"});
        ASSERT_EQ(list.nStatus, 0) << list.strErr;
        const json worklist = json::parse(list.strOut, nullptr, false);
        ASSERT_EQ(worklist.size(), 2u) << list.strOut;
        EXPECT_EQ(worklist[0]["tag"], "ZV-900");
        EXPECT_EQ(worklist[0]["status"], "maintenance_required");
        EXPECT_FALSE(worklist[0]["reasons"].empty());
        EXPECT_EQ(worklist[1]["tag"], "AV-100");
        EXPECT_EQ(worklist[1]["status"], "ok");
    }
}

}  // namespace
