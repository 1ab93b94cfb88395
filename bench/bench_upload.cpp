// Time of a whole signature upload against the stand-in library, set beside the time spent
// inside the library's calls: headless, with the real dialog on the offscreen platform, as a
// whole run of nemra-cli, and the bare loop of index writes and data reads that no upload can
// beat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CBenchBus.h"
#include "CBenchConsole.h"
#include "CDialogRig.h"
#include "CFiguresTable.h"
#include "CQuietWindow.h"
#include "CTempFolder.h"
#include "CUploadMeter.h"
#include "cli/CCliApp.h"
#include "fieldbus/CFieldbusSession.h"
#include "fieldbus/library.h"
#include "platform/CSystemClock.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"

namespace {

const std::vector<int> g_sizes = {100, 1000, 65535};
// A whole upload at 1 ms per call and 65 535 samples would take over two minutes.
const std::vector<int> g_latencySizes = {100, 1000};
const std::vector<int> g_latenciesUs = {100, 1000};

CTempFolder* g_pFolder = nullptr;
CDialogRig* g_pRig = nullptr;
CFiguresTable g_figures;

std::string OutputFile(const char* pszSetUp, int nSamples) {
    return g_pFolder->File(std::string(pszSetUp) + "-" + std::to_string(nSamples) + ".sig");
}

// Each upload makes a new file, as a technician's usually does: emptying the last upload's
// file would time the file system's truncation and its flush on close instead.
void RemoveFile(const std::string& strFile) {
    std::error_code error;
    std::filesystem::remove(strFile, error);
}

// Latency for the life of one benchmark run, back to none after it.
class CLatency {
public:
    explicit CLatency(int nUs) { nifsimSetLatencyUs(nUs); }
    ~CLatency() { nifsimSetLatencyUs(0); }
};

void Report(benchmark::State& state, const char* pszSetUp, const CUploadMeter& meter,
            double dPaintsPerSample = -1.0) {
    const int nSamples = static_cast<int>(state.range(0));
    const int nLatencyUs = static_cast<int>(state.range(1));
    if (!meter.SameCallsEachUpload()) {
        state.SkipWithError("uploads made different numbers of library calls");
        return;
    }
    CFiguresTable::SRow row;
    row.dOutsideUsPerSample = meter.OutsideUsPerSample(nSamples);
    row.dWholeOverInside = meter.WholeOverInside();
    row.nCallsPerUpload = meter.CallsPerUpload();
    row.nUploads = meter.Uploads();
    row.dPaintsPerSample = dPaintsPerSample;
    state.counters["out_us/sample"] = row.dOutsideUsPerSample;
    state.counters["whole/inside"] = row.dWholeOverInside;
    state.counters["calls"] = static_cast<double>(row.nCallsPerUpload);
    state.counters["2N"] = 2.0 * nSamples;
    if (dPaintsPerSample >= 0) {
        state.counters["paints/sample"] = dPaintsPerSample;
    }
    g_figures.Add(pszSetUp, nSamples, nLatencyUs, row);
}

void BM_Headless(benchmark::State& state) {
    const int nSamples = static_cast<int>(state.range(0));
    CQuietWindow window;
    CFieldbusSession session(window);
    if (session.ConnectAfresh() != 0) {
        state.SkipWithError(("no bus: " + window.TakeMessage()).c_str());
        return;
    }
    const std::string strFile = OutputFile("headless", nSamples);
    const SUploadRequest request{CBenchBus::DeviceLine(session, nSamples), strFile};
    CUploadCommand command(session, window, CSystemClock::Instance());
    // Untimed, so every timed upload also closes the device the one before left open.
    command.Run(request);
    CLatency latency(static_cast<int>(state.range(1)));
    CUploadMeter meter;
    for (auto _ : state) {
        RemoveFile(strFile);
        meter.Start();
        command.Run(request);
        state.SetIterationTime(meter.Stop());
        const std::string strMessage = window.TakeMessage();
        if (!strMessage.empty()) {
            state.SkipWithError(strMessage.c_str());
            return;
        }
    }
    Report(state, "headless", meter);
}

void BM_Dialog(benchmark::State& state) {
    const int nSamples = static_cast<int>(state.range(0));
    const std::string strFile = OutputFile("dialog", nSamples);
    if (!g_pRig->Select(nSamples, strFile)) {
        state.SkipWithError("device not listed in the dialog");
        return;
    }
    // Untimed, so every timed upload also closes the device the one before left open.
    g_pRig->PressUpload();
    CDialogRig::Settle();
    CLatency latency(static_cast<int>(state.range(1)));
    CUploadMeter meter;
    g_pRig->TakePaints();
    long nPaints = 0;
    for (auto _ : state) {
        RemoveFile(strFile);
        meter.Start();
        g_pRig->PressUpload();
        state.SetIterationTime(meter.Stop());
        nPaints += g_pRig->TakePaints();
        const QString strOutcome = g_pRig->Outcome();
        if (!strOutcome.isEmpty()) {
            state.SkipWithError(strOutcome.toStdString().c_str());
            return;
        }
        // Outside the timing, as the event loop would run once the upload returns.
        CDialogRig::Settle();
        g_pRig->TakePaints();
    }
    Report(state, "dialog", meter,
           static_cast<double>(nPaints) / meter.Uploads() / static_cast<double>(nSamples));
}

// A whole run of nemra-cli upload TAG FILE --yes in this process, from parsing the command line
// to closing the session: connecting and its closes are part of each run. bLiveLine runs it as
// on a terminal, with the progress line.
void ConsoleUpload(benchmark::State& state, const char* pszSetUp, bool bLiveLine) {
    const int nSamples = static_cast<int>(state.range(0));
    const std::string strFile = OutputFile(pszSetUp, nSamples);
    const std::string strTag = CBenchBus::DeviceTag(nSamples);
    const char* const argv[] = {"nemra-cli", "upload", strTag.c_str(), strFile.c_str(), "--yes"};
    const int argc = static_cast<int>(sizeof(argv) / sizeof(argv[0]));
    CBenchConsole console(bLiveLine);
    CLatency latency(static_cast<int>(state.range(1)));
    CUploadMeter meter;
    for (auto _ : state) {
        RemoveFile(strFile);
        console.Clear();
        meter.Start();
        const int nExit = CCliApp().Run(argc, argv, console);
        state.SetIterationTime(meter.Stop());
        if (nExit != 0) {
            state.SkipWithError(
                ("exit " + std::to_string(nExit) + ": " + console.ErrText()).c_str());
            return;
        }
    }
    Report(state, pszSetUp, meter);
}

void BM_Console(benchmark::State& state) {
    ConsoleUpload(state, "console", false);
}

void BM_ConsoleLiveLine(benchmark::State& state) {
    ConsoleUpload(state, "console, live line", true);
}

// The floor: each sample's index write and data read through the program's binding, on a
// device opened beforehand.
void BM_BareLoop(benchmark::State& state) {
    const int nSamples = static_cast<int>(state.range(0));
    CQuietWindow window;
    CFieldbusSession session(window);
    session.SetDeviceTag(CBenchBus::DeviceTag(nSamples));
    if (session.ConnectAfresh() != 0 || session.OpenDevice() != 0) {
        state.SkipWithError("cannot open the device");
        return;
    }
    const std::string strBlock = CBenchBus::SignatureBlockTag(nSamples);
    const std::string strIndex = strBlock + ".SIG_INDEX";
    const std::string strData = strBlock + ".SIG_DATA";
    CLatency latency(static_cast<int>(state.range(1)));
    CUploadMeter meter;
    unsigned char record[32];
    for (auto _ : state) {
        NifStatus nStatus = 0;
        meter.Start();
        for (int i = 0; i < nSamples && nStatus == 0; ++i) {
            const unsigned char index[2] = {static_cast<unsigned char>(i >> 8),
                                            static_cast<unsigned char>(i)};
            nStatus = nifb::nifWriteObject(session.Handle(DESCRIPTOR_VFD), strIndex.c_str(), index,
                                           sizeof(index));
            std::uint32_t nSize = sizeof(record);
            nStatus = nStatus != 0 ? nStatus
                                   : nifb::nifReadObject(session.Handle(DESCRIPTOR_VFD),
                                                         strData.c_str(), record, &nSize);
            benchmark::DoNotOptimize(record);
        }
        state.SetIterationTime(meter.Stop());
        if (nStatus != 0) {
            state.SkipWithError("a bus call failed");
            return;
        }
    }
    Report(state, "bare loop", meter);
}

void SizesAndLatencies(benchmark::internal::Benchmark* pBenchmark) {
    pBenchmark->ArgNames({"N", "latency_us"});
    for (const int nSamples : g_sizes) {
        pBenchmark->Args({nSamples, 0});
    }
    for (const int nLatencyUs : g_latenciesUs) {
        for (const int nSamples : g_latencySizes) {
            pBenchmark->Args({nSamples, nLatencyUs});
        }
    }
}

}  // namespace

BENCHMARK(BM_Headless)
    ->Apply(SizesAndLatencies)
    ->UseManualTime()
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dialog)
    ->Apply(SizesAndLatencies)
    ->UseManualTime()
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Console)
    ->Apply(SizesAndLatencies)
    ->UseManualTime()
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleLiveLine)
    ->Apply(SizesAndLatencies)
    ->UseManualTime()
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)
    ->Apply(SizesAndLatencies)
    ->UseManualTime()
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    CTempFolder folder;
    if (folder.Path().empty() || !CBenchBus::Load(g_sizes)) {
        std::fprintf(stderr, "bench_upload: no temporary folder or no bus\n");
        return 1;
    }
    CDialogRig rig;
    if (!rig.Show()) {
        std::fprintf(stderr, "bench_upload: the dialog did not come up\n");
        return 1;
    }
    g_pFolder = &folder;
    g_pRig = &rig;
    benchmark::RunSpecifiedBenchmarks();
    g_figures.Print(stdout);
    benchmark::Shutdown();
    return 0;
}
