// A workstation's SQLite store meeting what a disk holds: a damaged file, another program's
// database, a store it may not write, a full disk, and a store another process is writing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "HistoryTestSupport.h"
#include "RampFile.h"
#include "UploadTestSupport.h"
#include "history/CHistoryError.h"
#include "history/CHistoryImporter.h"
#include "history/CSqliteDatabase.h"

namespace {

EHistoryFault FaultOfOpening(const std::string& strUrl, std::string& strMessage) {
    try {
        CHistoryStore::Open(strUrl);
    } catch (const CHistoryError& error) {
        strMessage = error.what();
        return error.Fault();
    }
    return EHistoryFault::Failed;
}

TEST(SqliteStoreTest, ADamagedFileOrAnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
    struct SCase {
        const char* pszName;
        std::string strBytes;
        const char* pszSaid;
    };
    std::string strForeign;
    {
        const std::string strPath = FreshPath("foreign-made.db");
        CSqliteDatabase other(strPath);
        other.Execute("CREATE TABLE contacts (name TEXT)");
        strForeign = FileBytes(strPath).value();
    }
    std::string strCut = strForeign;
    strCut.resize(strCut.size() / 2 + 100);
    for (std::size_t i = 100; i < strCut.size(); i += 7) {
        strCut[i] = static_cast<char>(0xa5);
    }
    const SCase CASES[] = {
        {"text.db", "Pelto 7200 ramp signature\r\n1.0\r\n", "not a Nemra history store"},
        {"foreign.db", strForeign, "another program's tables"},
        {"damaged.db", strCut, "not a Nemra history store"},
    };
    for (const SCase& c : CASES) {
        const std::string strPath = WriteTestFile(c.pszName, c.strBytes);
        std::string strMessage;
        EXPECT_EQ(FaultOfOpening("sqlite:" + strPath, strMessage), EHistoryFault::NotAStore)
            << c.pszName << ": " << strMessage;
        EXPECT_NE(strMessage.find(c.pszSaid), std::string::npos) << strMessage;
        EXPECT_NE(strMessage.find(strPath), std::string::npos) << strMessage;
        EXPECT_EQ(FileBytes(strPath), c.strBytes) << c.pszName;
    }
}

// Root writes any file, so a store only readable to its user is tried as the user nobody.
TEST(SqliteStoreTest, AReadOnlyStoreIsReadAndRefusesAnImportSayingSo) {
    const std::string strPath = FreshPath("readonly.sqlite");
    std::filesystem::permissions(std::filesystem::path(strPath).parent_path(),
                                 std::filesystem::perms::all);
    {
        std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open("sqlite:" + strPath);
        CHistoryImporter(*pStore).ImportBytes(RampFileBytes({}), "FV-1.sig");
    }
    std::filesystem::permissions(strPath, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(10);
        }
        try {
            std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open("sqlite:" + strPath);
            if (pStore->List().size() != 1) {
                _exit(11);
            }
            CHistoryImporter(*pStore).ImportBytes(RampFileBytes({"02/02/24"}), "FV-1.sig");
            _exit(12);
        } catch (const CHistoryError& error) {
            const bool bSaid = std::string(error.what()).find("read-only") != std::string::npos;
            _exit(error.Fault() == EHistoryFault::ReadOnly && bSaid ? 0 : 13);
        }
    }
    int nStatus = -1;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open("sqlite:" + strPath);
    EXPECT_EQ(pStore->List().size(), 1u);
}

// A file size limit stands for a full disk: the import fails saying so, and once there is
// room again the store holds what it held.
TEST(SqliteStoreTest, AFullDiskFailsTheImportAndLeavesTheStoreSound) {
    const std::string strPath = FreshPath("full.sqlite");
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open("sqlite:" + strPath);
    CHistoryImporter importer(*pStore);
    ASSERT_EQ(importer.ImportBytes(RampFileBytes({}), "FV-1.sig").eOutcome, EImportOutcome::Added);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = std::filesystem::file_size(strPath) + 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EHistoryFault eFault = EHistoryFault::Failed;
    std::string strMessage;
    try {
        importer.ImportBytes(RampFileBytes({"02/02/24", 0.7, 3, 15, 2400}), "FV-1.sig");
    } catch (const CHistoryError& error) {
        eFault = error.Fault();
        strMessage = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(eFault, EHistoryFault::Full) << strMessage;
    EXPECT_NE(strMessage.find("no room"), std::string::npos) << strMessage;
    pStore.reset();
    pStore = CHistoryStore::Open("sqlite:" + strPath);
    EXPECT_EQ(pStore->List().size(), 1u);
    EXPECT_TRUE(pStore->Verify().empty());
    EXPECT_EQ(CHistoryImporter(*pStore)
                  .ImportBytes(RampFileBytes({"02/02/24", 0.7, 3, 15, 2400}), "FV-1.sig")
                  .eOutcome,
              EImportOutcome::Added);
}

TEST(SqliteStoreTest, AnImportWaitsWhileAnotherProcessWritesTheStore) {
    const std::string strPath = FreshPath("busy.sqlite");
    CHistoryStore::Open("sqlite:" + strPath);
    sqlite3* pOther = nullptr;
    ASSERT_EQ(sqlite3_open(strPath.c_str(), &pOther), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(pOther, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([pOther] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sqlite3_exec(pOther, "COMMIT", nullptr, nullptr, nullptr);
    });
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open("sqlite:" + strPath);
    const SImportResult result = CHistoryImporter(*pStore).ImportBytes(RampFileBytes({}), "a.sig");
    const auto waited = std::chrono::steady_clock::now() - start;
    holder.join();
    sqlite3_close(pOther);
    EXPECT_EQ(result.eOutcome, EImportOutcome::Added);
    EXPECT_GE(waited, std::chrono::milliseconds(600));
}

}  // namespace
