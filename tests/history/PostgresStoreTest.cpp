// A plant's PostgreSQL store shared by many workstations: imports at once lose and double
// nothing, a server that goes away mid-import leaves no half record and says so, and a
// password never travels in the store's address.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "HistoryTestSupport.h"
#include "RampFile.h"
#include "history/CHistoryError.h"
#include "history/CHistoryImporter.h"
#include "history/CPostgresDatabase.h"
#include "history/CStoreUrl.h"

namespace {

TEST(PostgresStoreTest, ImportsAtOnceFromManyConnectionsKeepEachSignatureOnce) {
    const std::string strUrl = FreshStoreUrl(EEngine::Postgres);
    constexpr int FILES = 24;
    constexpr int WORKERS = 6;
    std::vector<std::string> files;
    for (int i = 0; i < FILES; ++i) {
        files.push_back(
            RampFileBytes({"01/15/24", 0.5 + 0.05 * i, 3, 15, 400, static_cast<unsigned>(i + 1)}));
    }
    std::vector<int> nAdded(WORKERS, 0);
    std::vector<std::string> failures(WORKERS);
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back([&, w] {
            try {
                // Every worker opens the new store itself, so they also make it at once.
                std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
                CHistoryImporter importer(*pStore);
                for (int i = 0; i < FILES; ++i) {
                    const int nFile = (i * (w + 1) + w) % FILES;
                    const SImportResult result =
                        importer.ImportBytes(files[nFile], "FV-" + std::to_string(nFile) + ".sig");
                    nAdded[w] += result.eOutcome == EImportOutcome::Added;
                }
            } catch (const std::exception& error) {
                failures[w] = error.what();
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    int nTotal = 0;
    for (int w = 0; w < WORKERS; ++w) {
        EXPECT_EQ(failures[w], "") << "worker " << w;
        nTotal += nAdded[w];
    }
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
    const std::vector<SHistoryRecord> records = pStore->List();
    std::set<std::string> hashes;
    for (const SHistoryRecord& record : records) {
        hashes.insert(record.strSha256);
    }
    EXPECT_EQ(nTotal, FILES);
    EXPECT_EQ(records.size(), static_cast<std::size_t>(FILES));
    EXPECT_EQ(hashes.size(), static_cast<std::size_t>(FILES));
    EXPECT_TRUE(pStore->Verify().empty());
}

// The server ends this connection's process between the record and its file, as a server
// restarted or a network gone would.
TEST(PostgresStoreTest, AServerGoneMidImportLeavesNoHalfRecordAndSaysSo) {
    const std::string strUrl = FreshStoreUrl(EEngine::Postgres);
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
    const int nPid = static_cast<CPostgresDatabase&>(pStore->Database()).BackendPid();
    const std::size_t nInsertFile = CDatabase::CallCount() + 4;  // begin, look, record, file
    CDatabase::SetFaultHook([&](std::size_t nCall, CDatabase&) {
        if (nCall == nInsertFile) {
            CPostgresDatabase killer(PostgresUrl("postgres"));
            killer.Execute("SELECT pg_terminate_backend($1)", {SDbValue::Integer(nPid)});
        }
    });
    std::string strMessage;
    EHistoryFault eFault = EHistoryFault::Failed;
    try {
        CHistoryImporter(*pStore).ImportBytes(RampFileBytes({}), "FV-1.sig");
    } catch (const CHistoryError& error) {
        eFault = error.Fault();
        strMessage = error.what();
    }
    CDatabase::SetFaultHook(nullptr);
    EXPECT_EQ(eFault, EHistoryFault::Lost) << strMessage;
    EXPECT_NE(strMessage.find("was lost"), std::string::npos) << strMessage;
    pStore = CHistoryStore::Open(strUrl);
    EXPECT_TRUE(pStore->List().empty());
    EXPECT_TRUE(pStore->Verify().empty());
}

TEST(PostgresStoreTest, AnAddressWithAPasswordIsRefusedWithoutShowingIt) {
    const char* const URLS[] = {"postgresql://nemra:Sekr3t@localhost/plant",
                                "postgresql:///plant?password=Sekr3t"};
    for (const char* pszUrl : URLS) {
        try {
            CHistoryStore::Open(pszUrl);
            ADD_FAILURE() << "opened";
        } catch (const CHistoryError& error) {
            EXPECT_EQ(error.Fault(), EHistoryFault::Url);
            EXPECT_EQ(std::string(error.what()).find("Sekr3t"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find("PGPASSWORD"), std::string::npos);
        }
    }
    try {
        CHistoryStore::Open("postgresql:///plant?host=" + PostgresSocketFolder() +
                            "/nowhere&user=nemra");
        ADD_FAILURE() << "opened";
    } catch (const CHistoryError& error) {
        EXPECT_EQ(error.Fault(), EHistoryFault::Open);
        EXPECT_NE(std::string(error.what()).find("cannot reach"), std::string::npos);
    }
}

}  // namespace
