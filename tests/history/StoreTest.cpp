// The store's behaviour on both engines: one record per content, the bytes back, tags of any
// bytes, a refused file, schema versions, and the fault sweep: every call into the database
// failed once leaves the store as it was, and the import then goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "HistoryTestSupport.h"
#include "RampFile.h"
#include "UploadTestSupport.h"
#include "history/CHistoryError.h"
#include "history/CHistoryImporter.h"
#include "history/CHistorySchema.h"
#include "history/CRecordAnalysis.h"
#include "history/CStoreUrl.h"

namespace {

class CStoreTest : public ::testing::TestWithParam<EEngine> {
protected:
    void SetUp() override {
        m_strUrl = FreshStoreUrl(GetParam());
        m_pStore = CHistoryStore::Open(m_strUrl);
    }
    void TearDown() override { CDatabase::SetFaultHook(nullptr); }

    std::string m_strUrl;
    std::unique_ptr<CHistoryStore> m_pStore;
};

TEST_P(CStoreTest, KeepsEachContentOnceAndGivesItsBytesBack) {
    const std::string strBytes = RampFileBytes({"03/09/24", 0.8, 3, 15, 400, 1});
    const std::string strFile = WriteTestFile("FV-101_2024-03-09.sig", strBytes);
    SImportOptions options;
    options.strAs = "as-found";
    options.strTechnician = "J. Mäkinen";
    options.strWorkOrder = "WO-4711";
    options.strNote = "before repacking";
    options.strValveSheet = R"({"tag": "FV-101"})";
    CHistoryImporter importer(*m_pStore, options);
    const SImportResult first = importer.ImportFile(strFile);
    ASSERT_EQ(first.eOutcome, EImportOutcome::Added) << first.strMessage;
    const SImportResult again = importer.ImportFile(strFile);
    EXPECT_EQ(again.eOutcome, EImportOutcome::AlreadyThere);
    EXPECT_EQ(again.nId, first.nId);

    const std::vector<SHistoryRecord> records = m_pStore->List();
    ASSERT_EQ(records.size(), 1u);
    const SHistoryRecord& record = records[0];
    EXPECT_EQ(record.strTag, "FV-101");
    EXPECT_EQ(record.strDate, "2024-03-09");
    EXPECT_EQ(record.strType, "ramp");
    EXPECT_EQ(record.nSamples, 400);
    EXPECT_EQ(record.strAs, "as-found");
    EXPECT_EQ(record.strTechnician, "J. Mäkinen");
    EXPECT_EQ(record.strWorkOrder, "WO-4711");
    EXPECT_EQ(record.strNote, "before repacking");
    EXPECT_EQ(record.strSourceFile, std::filesystem::absolute(strFile).string());
    EXPECT_EQ(record.strSha256.size(), 64u);
    bool bFriction = false;
    for (const SFigureValue& figure : record.figures) {
        if (figure.strKey == "friction_psi") {
            bFriction = true;
            EXPECT_NEAR(figure.fValue, 0.8, 0.08);
        }
    }
    EXPECT_TRUE(bFriction);
    EXPECT_EQ(m_pStore->FileBytes(first.nId), strBytes);
    const std::optional<SHistoryRecord> detail = m_pStore->Get(first.nId);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->strValveSheet, R"({"tag": "FV-101"})");
    EXPECT_NE(detail->strAnalysisJson.find("\"analysis_version\""), std::string::npos);
    EXPECT_FALSE(m_pStore->Get(first.nId + 1));
    EXPECT_TRUE(m_pStore->Verify().empty());
}

TEST_P(CStoreTest, TagsOfAnyBytesComeBackAsTheyWent) {
    const std::string strTag("F\xff\x00V,\"1\r\n\xe2\x82", 12);
    SImportOptions options;
    options.strTag = strTag;
    CHistoryImporter importer(*m_pStore, options);
    ASSERT_EQ(importer.ImportBytes(RampFileBytes({}), "x.sig").eOutcome, EImportOutcome::Added);
    SListFilter filter;
    filter.strTag = strTag;
    const std::vector<SHistoryRecord> records = m_pStore->List(filter);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].strTag, strTag);
    EXPECT_EQ(m_pStore->Trend(strTag, "friction_psi").size(), 1u);
    filter.strTag = std::string("F\xff", 2);
    EXPECT_TRUE(m_pStore->List(filter).empty());
}

TEST_P(CStoreTest, AFileTheReaderRefusesIsNamedAndTheRestImported) {
    CHistoryImporter importer(*m_pStore);
    const SImportResult refused =
        importer.ImportBytes("Pelto 7200 ramp signature\r\nnot a signature\r\n", "bad.sig");
    EXPECT_EQ(refused.eOutcome, EImportOutcome::Refused);
    EXPECT_FALSE(refused.strMessage.empty());
    const SImportResult badDate = importer.ImportBytes(RampFileBytes({"13/45/24"}), "d.sig");
    EXPECT_EQ(badDate.eOutcome, EImportOutcome::Refused);
    EXPECT_NE(badDate.strMessage.find("13/45/24"), std::string::npos);
    EXPECT_EQ(importer.ImportBytes(RampFileBytes({}), "good.sig").eOutcome, EImportOutcome::Added);
    EXPECT_EQ(m_pStore->List().size(), 1u);
}

// Whatever the analysis gives, a figure that is not finite is kept as no value on both engines.
TEST_P(CStoreTest, AFigureThatIsNotFiniteIsKeptAsNoValue) {
    CHistoryImporter importer(*m_pStore);
    SPreparedImport prepared = CHistoryImporter::Prepare(RampFileBytes({}), "FV-1.sig", {});
    ASSERT_EQ(prepared.result.eOutcome, EImportOutcome::Added) << prepared.result.strMessage;
    prepared.record.figures = {{"friction_psi", std::nan(""), {}},
                               {"bench_set_low_psi", HUGE_VAL, {}},
                               {"bench_set_high_psi", 15, {}}};
    ASSERT_EQ(importer.Add(prepared).eOutcome, EImportOutcome::Added);
    const std::vector<SHistoryRecord> records = m_pStore->List();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].figures.size(), 1u);
    EXPECT_EQ(records[0].figures[0].strKey, "bench_set_high_psi");
    EXPECT_TRUE(m_pStore->Trend("FV-1", "friction_psi").empty());
}

TEST_P(CStoreTest, AnOlderStoreIsUpgradedAndANewerOneRefused) {
    const std::string strOld = FreshStoreUrl(GetParam());
    {
        std::unique_ptr<CDatabase> pDatabase = CStoreUrl::Connect(strOld);
        CHistorySchema::Prepare(*pDatabase, 1);
        pDatabase->Execute(
            "INSERT INTO signature (sha256, tag, sig_date, kind, samples, as_state, technician, "
            "work_order, note, valve_sheet, imported_at, source_file, analysis_version, analysis) "
            "VALUES ('ab', $1, '2020-05-01', 'ramp', 400, '', $1, $1, $1, $1, "
            "'2020-05-02T00:00:00Z', $1, '1', $1)",
            {SDbValue::Blob("")});
    }
    std::unique_ptr<CHistoryStore> pUpgraded = CHistoryStore::Open(strOld);
    const std::vector<SHistoryRecord> records = pUpgraded->List();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].strDate, "2020-05-01");
    EXPECT_FALSE(records[0].strStatus);
    pUpgraded->Database().Execute("UPDATE nemra_history SET version = $1",
                                  {SDbValue::Integer(CHistorySchema::CURRENT + 1)});
    pUpgraded.reset();
    try {
        CHistoryStore::Open(strOld);
        FAIL() << "a newer store was opened";
    } catch (const CHistoryError& error) {
        EXPECT_EQ(error.Fault(), EHistoryFault::Newer);
        EXPECT_NE(std::string(error.what()).find("newer Nemra"), std::string::npos);
    }
}

// Each call of an import failed in turn: the import fails with a message, the store holds
// what it held before, and nothing of the record is left; then the import goes through.
TEST_P(CStoreTest, EveryFailedCallOfAnImportLeavesTheStoreAsItWas) {
    CHistoryImporter importer(*m_pStore);
    ASSERT_EQ(importer.ImportBytes(RampFileBytes({"01/01/23"}), "a.sig").eOutcome,
              EImportOutcome::Added);
    const std::string strBytes = RampFileBytes({"01/01/24", 1.2});
    const std::string strProbe = FreshStoreUrl(GetParam());
    const std::size_t nBefore = CDatabase::CallCount();
    std::unique_ptr<CHistoryStore> pProbe = CHistoryStore::Open(strProbe);
    const std::size_t nOpenCalls = CDatabase::CallCount() - nBefore;
    const std::size_t nStart = CDatabase::CallCount();
    CHistoryImporter(*pProbe).ImportBytes(strBytes, "b.sig");
    const std::size_t nImportCalls = CDatabase::CallCount() - nStart;
    ASSERT_GT(nImportCalls, 3u);
    ASSERT_GT(nOpenCalls, 3u);

    for (std::size_t n = 1; n <= nImportCalls; ++n) {
        const std::size_t nFailAt = CDatabase::CallCount() + n;
        CDatabase::SetFaultHook([nFailAt](std::size_t nCall, CDatabase&) {
            if (nCall == nFailAt) {
                throw CHistoryError(EHistoryFault::Failed, "injected");
            }
        });
        EXPECT_THROW(importer.ImportBytes(strBytes, "b.sig"), CHistoryError) << "call " << n;
        CDatabase::SetFaultHook(nullptr);
        EXPECT_EQ(m_pStore->List().size(), 1u) << "call " << n;
        EXPECT_EQ(m_pStore->Verify(), std::vector<std::string>()) << "call " << n;
    }
    const SImportResult added = importer.ImportBytes(strBytes, "b.sig");
    EXPECT_EQ(added.eOutcome, EImportOutcome::Added);

    // Reanalysing a record: it keeps its old analysis whole or gets the new one whole.
    SHistoryRecord old = *m_pStore->Get(added.nId);
    old.strAnalysisVersion = "0";
    old.figures = {{"friction_psi", 99, std::nullopt}};
    m_pStore->UpdateAnalysis(added.nId, old);
    const std::size_t nReanalyseStart = CDatabase::CallCount();
    ASSERT_TRUE(CHistoryImporter(*pProbe).Reanalyse(1));
    const std::size_t nReanalyseCalls = CDatabase::CallCount() - nReanalyseStart;
    for (std::size_t n = 1; n <= nReanalyseCalls; ++n) {
        const std::size_t nFailAt = CDatabase::CallCount() + n;
        CDatabase::SetFaultHook([nFailAt](std::size_t nCall, CDatabase&) {
            if (nCall == nFailAt) {
                throw CHistoryError(EHistoryFault::Failed, "injected");
            }
        });
        EXPECT_ANY_THROW(importer.Reanalyse(added.nId)) << "call " << n;
        CDatabase::SetFaultHook(nullptr);
        const SHistoryRecord now = *m_pStore->Get(added.nId);
        EXPECT_EQ(now.strAnalysisVersion, "0") << "call " << n;
        EXPECT_EQ(now.figures.size(), 1u) << "call " << n;
        EXPECT_EQ(m_pStore->Verify(), std::vector<std::string>()) << "call " << n;
    }
    EXPECT_TRUE(importer.Reanalyse(added.nId));
    EXPECT_GT(m_pStore->Get(added.nId)->figures.size(), 1u);

    // Making a new store: a failure leaves none half-made, and the next open makes it whole.
    for (std::size_t n = 1; n <= nOpenCalls; ++n) {
        const std::string strUrl = FreshStoreUrl(GetParam());
        const std::size_t nFailAt = CDatabase::CallCount() + n;
        CDatabase::SetFaultHook([nFailAt](std::size_t nCall, CDatabase&) {
            if (nCall == nFailAt) {
                throw CHistoryError(EHistoryFault::Failed, "injected");
            }
        });
        EXPECT_THROW(CHistoryStore::Open(strUrl), CHistoryError) << "call " << n;
        CDatabase::SetFaultHook(nullptr);
        std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
        EXPECT_EQ(CHistoryImporter(*pStore).ImportBytes(strBytes, "b.sig").eOutcome,
                  EImportOutcome::Added)
            << "call " << n;
    }
}

TEST_P(CStoreTest, TrendIsInDateOrderWhateverTheImportOrder) {
    CHistoryImporter importer(*m_pStore);
    const char* const DATES[] = {"06/01/25", "06/01/22", "06/01/24", "06/01/23"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(importer.ImportBytes(RampFileBytes({DATES[i], 0.5 + i}), "FV-7.sig").eOutcome,
                  EImportOutcome::Added);
    }
    const std::vector<STrendPoint> points = m_pStore->Trend("FV-7", "friction_psi");
    ASSERT_EQ(points.size(), 4u);
    const char* const SORTED[] = {"2022-06-01", "2023-06-01", "2024-06-01", "2025-06-01"};
    const double FRICTION[] = {1.5, 3.5, 2.5, 0.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].strDate, SORTED[i]);
        EXPECT_NEAR(points[i].fValue, FRICTION[i], 0.1 * FRICTION[i]);
    }
    SListFilter since;
    since.strSince = "2024-01-01";
    EXPECT_EQ(m_pStore->List(since).size(), 2u);
}

TEST_P(CStoreTest, TheValveSheetInForceGradesTheRecordAndItsFigures) {
    SImportOptions options;
    options.strValveSheet = R"({"limits": {"friction_psi": {"maintenance_required": 0.5,
                                "out_of_specification": 2.0}}})";
    CHistoryImporter graded(*m_pStore, options);
    const SImportResult result = graded.ImportBytes(RampFileBytes({"01/01/24", 0.8}), "FV-1.sig");
    ASSERT_EQ(result.eOutcome, EImportOutcome::Added) << result.strMessage;
    const SHistoryRecord record = *m_pStore->Get(result.nId);
    EXPECT_EQ(record.strStatus, "maintenance_required");
    const std::vector<STrendPoint> trend = m_pStore->Trend("FV-1", "friction_psi");
    ASSERT_EQ(trend.size(), 1u);
    EXPECT_EQ(trend[0].strStatus, "maintenance_required");
    EXPECT_EQ(record.strValveSheet, options.strValveSheet);

    options.strValveSheet = R"({"limits": {"friction_psi": "high"}})";
    const SImportResult refused =
        CHistoryImporter(*m_pStore, options).ImportBytes(RampFileBytes({"01/01/25"}), "FV-1.sig");
    EXPECT_EQ(refused.eOutcome, EImportOutcome::Refused);
    EXPECT_NE(refused.strMessage.find("friction_psi"), std::string::npos) << refused.strMessage;
    EXPECT_EQ(m_pStore->List().size(), 1u);
}

TEST_P(CStoreTest, ReanalysingBringsAnOlderAnalysisUpToDate) {
    CHistoryImporter importer(*m_pStore);
    const SImportResult added = importer.ImportBytes(RampFileBytes({}), "FV-1.sig");
    SHistoryRecord old = *m_pStore->Get(added.nId);
    old.strAnalysisVersion = "0";
    old.strAnalysisJson = "{}";
    old.figures = {{"friction_psi", 99, std::string("failure")}};
    m_pStore->UpdateAnalysis(added.nId, old);
    ASSERT_EQ(m_pStore->Trend("FV-1", "friction_psi").at(0).fValue, 99);

    EXPECT_TRUE(importer.Reanalyse(added.nId));
    const SHistoryRecord now = *m_pStore->Get(added.nId);
    EXPECT_EQ(now.strAnalysisVersion, CRecordAnalysis::Version());
    EXPECT_GT(now.figures.size(), 5u);
    EXPECT_NEAR(m_pStore->Trend("FV-1", "friction_psi").at(0).fValue, 0.6, 0.06);
    EXPECT_NE(now.strAnalysisJson.find("\"friction_psi\""), std::string::npos);
    EXPECT_FALSE(importer.Reanalyse(added.nId + 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, CStoreTest, ::testing::Values(EEngine::Sqlite, EEngine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
