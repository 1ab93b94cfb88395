// A plant's valve history: 2 000 valves with 20 signatures each (ten turnarounds two years apart,
// as-found and as-left), of 400 to 2 400 samples, imported with every core into SQLite and into
// a PostgreSQL 15 server of the benchmark's own; then the store's size per signature, and the
// worklist and one valve's trend at that size (Google Benchmark). Friction grows between
// turnarounds on every fifth valve and is repaired at each as-left.
// NEMRA_BENCH_VALVES and NEMRA_BENCH_THREADS make the plant smaller or the workers fewer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CTempFolder.h"
#include "RampFile.h"
#include "analysis/CFigureCatalogue.h"
#include "history/CHistoryImporter.h"
#include "history/CPostgresDatabase.h"
#include "history/CRecordAnalysis.h"
#include "history/CWorklist.h"

namespace {

constexpr int SIGNATURES = 20;
constexpr double IMPORT_TARGET_S = 300;
constexpr double WORKLIST_TARGET_MS = 1000;
constexpr double TREND_TARGET_MS = 50;

int EnvNumber(const char* pszName, int nDefault) {
    const char* pszValue = std::getenv(pszName);
    return pszValue && std::atoi(pszValue) > 0 ? std::atoi(pszValue) : nDefault;
}

const int g_nValves = EnvNumber("NEMRA_BENCH_VALVES", 2000);
const int g_nThreads =
    EnvNumber("NEMRA_BENCH_THREADS", static_cast<int>(std::thread::hardware_concurrency()));

std::string Tag(int nValve) {
    static const char* const KINDS[] = {"FV", "PV", "LV", "TV"};
    char sz[32];
    std::snprintf(sz, sizeof sz, "%s-%04d", KINDS[nValve % 4], nValve);
    return sz;
}

// Signature nIndex of the plant: its file's bytes, the name it came in, as-found or as-left.
struct SPlantFile {
    std::string strBytes;
    std::string strName;
    std::string strAs;
};

SPlantFile PlantFile(int nIndex) {
    const int nValve = nIndex / SIGNATURES;
    const int nSignature = nIndex % SIGNATURES;
    const int nTurnaround = nSignature / 2;
    const bool bAsLeft = nSignature % 2 == 1;
    const int nYear = 2006 + 2 * nTurnaround;
    const int nDay = bAsLeft ? 17 : 10;
    SRampFile ramp;
    const double fBase = 0.3 + 0.5 * (nValve % 7) / 6;
    const bool bDrifting = nValve % 5 == 0;
    ramp.fFrictionPsi = bDrifting && !bAsLeft && nTurnaround > 0 ? fBase + 0.3 : fBase;
    ramp.nSamples = 400 + 200 * (nValve % 11);
    ramp.nSeed = static_cast<unsigned>(nIndex + 1);
    char szDate[16];
    std::snprintf(szDate, sizeof szDate, "03/%02d/%02d", nDay, nYear % 100);
    ramp.strDate = szDate;
    char szName[64];
    std::snprintf(szName, sizeof szName, "%s_%04d-03-%02d.sig", Tag(nValve).c_str(), nYear, nDay);
    return {RampFileBytes(ramp), szName, bAsLeft ? "as-left" : "as-found"};
}

SPreparedImport Prepared(int nIndex) {
    SPlantFile file = PlantFile(nIndex);
    SImportOptions options;
    options.strAs = file.strAs;
    return CHistoryImporter::Prepare(std::move(file.strBytes), file.strName, options);
}

struct SEngineFigures {
    std::string strName;
    std::string strUrl;
    double fImportS = 0;
    int nAdded = 0;
    double fBytesPerSignature = 0;
};

// SQLite takes one writer at a time: the workers read and analyse, one thread stores.
void ImportIntoSqlite(const std::string& strUrl, int nFiles, int& nAdded) {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<SPreparedImport> queue;
    std::atomic<int> nNext{0};
    std::atomic<int> nWorking{g_nThreads};
    std::vector<std::thread> workers;
    for (int w = 0; w < g_nThreads; ++w) {
        workers.emplace_back([&] {
            for (int i; (i = nNext++) < nFiles;) {
                SPreparedImport prepared = Prepared(i);
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return queue.size() < 256; });
                queue.push_back(std::move(prepared));
                changed.notify_all();
            }
            std::lock_guard<std::mutex> lock(mutex);
            --nWorking;
            changed.notify_all();
        });
    }
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
    CHistoryImporter importer(*pStore);
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return !queue.empty() || nWorking == 0; });
        if (queue.empty()) {
            break;
        }
        SPreparedImport prepared = std::move(queue.front());
        queue.pop_front();
        changed.notify_all();
        lock.unlock();
        nAdded += importer.Add(prepared).eOutcome == EImportOutcome::Added;
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// A server takes many writers: every worker has its own connection, as workstations do.
void ImportIntoPostgres(const std::string& strUrl, int nFiles, int& nAdded) {
    std::atomic<int> nNext{0};
    std::atomic<int> nDone{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < g_nThreads; ++w) {
        workers.emplace_back([&] {
            std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(strUrl);
            CHistoryImporter importer(*pStore);
            for (int i; (i = nNext++) < nFiles;) {
                SPreparedImport prepared = Prepared(i);
                nDone += importer.Add(prepared).eOutcome == EImportOutcome::Added;
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    nAdded = nDone;
}

std::vector<SEngineFigures> g_engines;

void BM_Worklist(benchmark::State& state) {
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(g_engines[state.range(0)].strUrl);
    const std::vector<std::string> keys = CRecordAnalysis::WorklistKeys();
    std::size_t nEntries = 0;
    for (auto _ : state) {
        const std::vector<SWorklistEntry> entries = CWorklist::Build(pStore->Overview(keys), keys);
        nEntries = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetLabel(g_engines[state.range(0)].strName + ", " + std::to_string(nEntries) + " valves");
}

void BM_Trend(benchmark::State& state) {
    std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(g_engines[state.range(0)].strUrl);
    int nValve = 0;
    std::size_t nPoints = 0;
    for (auto _ : state) {
        nValve = (nValve + 7919) % g_nValves;
        const std::vector<STrendPoint> points =
            pStore->Trend(Tag(nValve), CFigureCatalogue::Info(EFigure::FrictionPsi).pszKey);
        nPoints = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.SetLabel(g_engines[state.range(0)].strName + ", " + std::to_string(nPoints) + " points");
}

std::string ServerScript() {
    return std::string(NEMRA_SOURCE_DIR) + "/tests/history/pg-server.sh";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CTempFolder folder;
    const std::string strState = folder.File("pg-server.state");
    // A server as a plant runs it: every commit on disk.
    const std::string strStart =
        "NEMRA_PG_FSYNC=on " + ServerScript() + " start " + strState + " >/dev/null";
    if (std::system(strStart.c_str()) != 0) {
        std::fprintf(stderr, "bench_history: the PostgreSQL server did not start\n");
        return 1;
    }
    std::string strSocket;
    {
        std::FILE* pFile = std::fopen(strState.c_str(), "r");
        char sz[512] = {};
        if (pFile && std::fgets(sz, sizeof sz, pFile)) {
            strSocket = sz;
            strSocket.erase(strSocket.find_last_not_of("\n") + 1);
        }
        if (pFile) {
            std::fclose(pFile);
        }
    }
    const std::string strPg = "postgresql:///plant?host=" + strSocket + "&user=nemra";
    CPostgresDatabase("postgresql:///postgres?host=" + strSocket + "&user=nemra")
        .Execute("CREATE DATABASE plant");
    g_engines = {{"SQLite", "sqlite:" + folder.File("plant.sqlite")}, {"PostgreSQL", strPg}};

    const int nFiles = g_nValves * SIGNATURES;
    std::printf("Importing %d signatures of %d valves with %d workers\n", nFiles, g_nValves,
                g_nThreads);
    for (std::size_t e = 0; e < g_engines.size(); ++e) {
        SEngineFigures& engine = g_engines[e];
        const auto start = std::chrono::steady_clock::now();
        if (e == 0) {
            ImportIntoSqlite(engine.strUrl, nFiles, engine.nAdded);
        } else {
            ImportIntoPostgres(engine.strUrl, nFiles, engine.nAdded);
        }
        engine.fImportS =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (e == 0) {
            std::uintmax_t nBytes = 0;
            for (const char* pszEnd : {"", "-wal"}) {
                std::error_code error;
                const std::uintmax_t nSize =
                    std::filesystem::file_size(folder.File("plant.sqlite") + pszEnd, error);
                nBytes += error ? 0 : nSize;
            }
            engine.fBytesPerSignature = static_cast<double>(nBytes) / nFiles;
        } else {
            CPostgresDatabase database(engine.strUrl);
            const std::vector<DbRow> rows =
                database.Query("SELECT pg_database_size(current_database())");
            engine.fBytesPerSignature = std::stod(rows.at(0).at(0).value_or("0")) / nFiles;
        }
        std::printf(
            "%-10s  %6d added in %7.1f s  (%6.0f a second; target %d within %.0f s)  "
            "%5.1f kB a signature\n",
            engine.strName.c_str(), engine.nAdded, engine.fImportS, engine.nAdded / engine.fImportS,
            40000, IMPORT_TARGET_S, engine.fBytesPerSignature / 1000);
    }
    std::printf("Targets: worklist within %.0f ms, trend within %.0f ms\n", WORKLIST_TARGET_MS,
                TREND_TARGET_MS);
    std::fflush(stdout);

    benchmark::RegisterBenchmark("Worklist", BM_Worklist)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    benchmark::RegisterBenchmark("Trend", BM_Trend)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system((ServerScript() + " stop " + strState).c_str());
    return 0;
}
