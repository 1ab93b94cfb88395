// Reading and analysing a signature of 65 535 samples, set beside reading the same file with a
// plain std::ifstream line loop: a ramp with pressures, one of a stem that sticks and slips
// (hundreds of slips) and a step, each uploaded once from the stand-in's actuator model through
// the Upload command.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "CQuietWindow.h"
#include "CTempFolder.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CSystemClock.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"

namespace {

constexpr int SAMPLES = 65535;
constexpr double TARGET_MS = 100;

const char g_szBus[] = R"json({"interfaces": [{"name": "H1", "devices": [
  {"id": "BENCH-RAMP", "tag": "RAMP", "node": 20, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_RAMP", "kind": "0x00020000", "signature": {"flags": 14, "sampleTime": 0.01,
     "model": {"test": "ramp", "samples": 65535, "seed": 1}}}]}]},
  {"id": "BENCH-STEP", "tag": "STEP", "node": 21, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_STEP", "kind": "0x00020000", "signature": {"flags": 4, "sampleTime": 0.01,
     "model": {"test": "step", "samples": 65535, "seed": 2,
               "steps": [20, 25, 20, 35, 50, 75, 50, 60, 40, 45, 30, 20]}}}]}]},
  {"id": "BENCH-SLIP", "tag": "SLIP", "node": 22, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_SLIP", "kind": "0x00020000", "signature": {"flags": 14, "sampleTime": 0.01,
     "model": {"test": "ramp", "samples": 65535, "seed": 3, "staticFrictionPsi": 2.0,
               "slidingFrictionPsi": 0.8, "breathingPsiPerPercentS": 0.0002}}}]}]}]}]})json";

const char* const g_apszTags[] = {"RAMP", "STEP", "SLIP"};

std::map<std::string, std::string> g_files;  // tag to uploaded file

struct STiming {
    double fSeconds = 0;
    long nIterations = 0;
    double Ms() const { return nIterations > 0 ? 1000 * fSeconds / nIterations : 0; }
};
std::map<std::string, std::map<std::string, STiming>> g_timings;  // file, then what

bool UploadAll(const CTempFolder& folder) {
    if (nifsimLoadBus(g_szBus) != 0) {
        return false;
    }
    nifsimSetLatencyUs(0);
    CQuietWindow window;
    CFieldbusSession session(window);
    if (session.ConnectAfresh() != 0) {
        return false;
    }
    for (const char* pszTag : g_apszTags) {
        std::string strLine;
        for (const DeviceRecord& record : session.Devices()) {
            const std::string strCandidate = CFieldbusSession::DeviceLine(record);
            if (strCandidate.rfind(std::string(pszTag) + " [", 0) == 0) {
                strLine = strCandidate;
            }
        }
        SUploadRequest request;
        request.deviceLine = strLine;
        request.strFile = folder.File(std::string(pszTag) + ".sig");
        if (CUploadCommand(session, window, CSystemClock::Instance()).Run(request).eEnd !=
            EUploadEnd::Complete) {
            return false;
        }
        g_files[pszTag] = request.strFile;
    }
    return true;
}

template <typename FWork>
void Measure(benchmark::State& state, const char* pszWhat, FWork work) {
    const std::string strTag = g_apszTags[state.range(0)];
    const std::string& strFile = g_files[strTag];
    STiming& timing = g_timings[strTag][pszWhat];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!work(strFile)) {
            state.SkipWithError("the file did not read");
            return;
        }
        timing.fSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++timing.nIterations;
    }
    state.SetLabel(strTag);
}

void BM_IfstreamLines(benchmark::State& state) {
    Measure(state, "ifstream", [](const std::string& strFile) {
        std::ifstream file(strFile, std::ios::binary);
        std::string strLine;
        std::size_t nBytes = 0;
        while (std::getline(file, strLine)) {
            nBytes += strLine.size();
        }
        benchmark::DoNotOptimize(nBytes);
        return nBytes > 0;
    });
}

void BM_Read(benchmark::State& state) {
    Measure(state, "read", [](const std::string& strFile) {
        CSignatureReader reader;
        const bool bRead = reader.ReadFile(strFile);
        benchmark::DoNotOptimize(reader.Signature().rows.data());
        return bRead && reader.Signature().rows.size() == SAMPLES;
    });
}

void BM_ReadAndAnalyze(benchmark::State& state) {
    Measure(state, "read+analyze", [](const std::string& strFile) {
        CSignatureReader reader;
        if (!reader.ReadFile(strFile)) {
            return false;
        }
        const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
        benchmark::DoNotOptimize(analysis.nSamples);
        return analysis.nSamples == SAMPLES;
    });
}

BENCHMARK(BM_IfstreamLines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndAnalyze)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void PrintSummary() {
    std::printf("\n%-6s %12s %10s %16s %12s %18s  %s\n", "file", "ifstream ms", "read ms",
                "read+analyze ms", "read/lines", "read+analyze/lines", "target 100 ms");
    for (const auto& [strTag, timings] : g_timings) {
        const double fLines = timings.at("ifstream").Ms();
        const double fRead = timings.at("read").Ms();
        const double fBoth = timings.at("read+analyze").Ms();
        std::printf("%-6s %12.2f %10.2f %16.2f %12.2f %18.2f  %s\n", strTag.c_str(), fLines, fRead,
                    fBoth, fRead / fLines, fBoth / fLines, fBoth <= TARGET_MS ? "met" : "missed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CTempFolder folder;
    if (folder.Path().empty() || !UploadAll(folder)) {
        std::fprintf(stderr, "bench_analysis: the signatures could not be uploaded\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    if (g_timings.size() == 3 && g_timings.begin()->second.size() == 3) {
        PrintSummary();
    }
    benchmark::Shutdown();
    return 0;
}
