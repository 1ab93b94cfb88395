// The viewer on the offscreen platform: how long a signature takes from its file to the first
// paint of every plot, and how long each frame of a pan takes, for a short and a 65 535-sample
// ramp with pressures; the same ramp from the stand-in's model with its default sensor noise and
// without; a step file of 8 000 command changes opened and exported; how long the figures panel
// takes to fill for thousands of steps; and the memory an export of 65 535 samples takes above
// one of 400, in a process of its own.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CQuietWindow.h"
#include "CSignatureFixture.h"
#include "CTempFolder.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CSystemClock.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"
#include "viewer/CViewerWindow.h"

namespace {

CTempFolder* g_pFolder = nullptr;

// Ramps from the stand-in's actuator model through the Upload command: its default sensor noise
// (0.02 psi, 0.05 %), the same ramp without noise, and a short one for the memory baseline.
const char g_szBus[] = R"json({"interfaces": [{"name": "H1", "devices": [
  {"id": "BENCH-NOISY", "tag": "NOISY", "node": 20, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_NOISY", "kind": "0x00020000", "signature": {"flags": 14, "sampleTime": 0.01,
     "model": {"test": "ramp", "samples": 65535, "seed": 1}}}]}]},
  {"id": "BENCH-QUIET", "tag": "QUIET", "node": 21, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_QUIET", "kind": "0x00020000", "signature": {"flags": 14, "sampleTime": 0.01,
     "model": {"test": "ramp", "samples": 65535, "seed": 1, "pressureNoisePsi": 0,
               "positionNoisePercent": 0}}}]}]},
  {"id": "BENCH-SHORT", "tag": "SHORT", "node": 22, "vfds": [{"tag": "FBAP VFD", "blocks": [
    {"tag": "SIG_SHORT", "kind": "0x00020000", "signature": {"flags": 14, "sampleTime": 0.01,
     "model": {"test": "ramp", "samples": 400, "seed": 1}}}]}]}]}]})json";

enum ESource { kFixture, kNoisy, kQuiet, kShort };
const char* const g_pszSourceTags[] = {"", "NOISY", "QUIET", "SHORT"};
const char* const g_pszSourceNames[] = {"fixture ramp", "stand-in ramp, default noise",
                                        "stand-in ramp, no noise", "stand-in ramp, default noise"};
std::map<int, std::string> g_uploaded;  // ESource to file

bool UploadFromTheStandIn() {
    if (nifsimLoadBus(g_szBus) != 0)
        return false;
    nifsimSetLatencyUs(0);
    CQuietWindow window;
    CFieldbusSession session(window);
    if (session.ConnectAfresh() != 0)
        return false;
    for (int nSource : {kNoisy, kQuiet, kShort}) {
        const std::string strTag = g_pszSourceTags[nSource];
        SUploadRequest request;
        for (const DeviceRecord& record : session.Devices()) {
            const std::string strLine = CFieldbusSession::DeviceLine(record);
            if (strLine.rfind(strTag + " [", 0) == 0)
                request.deviceLine = strLine;
        }
        request.strFile = g_pFolder->File(strTag + ".sig");
        if (CUploadCommand(session, window, CSystemClock::Instance()).Run(request).eEnd !=
            EUploadEnd::Complete)
            return false;
        g_uploaded[nSource] = request.strFile;
    }
    return true;
}

// A step file with that many command changes over 65 535 samples, 0.01 s apart.
std::string ManyStepsFile(int nChanges) {
    const std::string strPath = g_pFolder->File("steps-" + std::to_string(nChanges) + ".sig");
    SFixturePlan plan;
    plan.bRamp = false;
    plan.bPressure = false;
    plan.nSamples = 65535;
    plan.fSampleTimeS = 0.01f;
    plan.fDeadTimeS = 0.01;
    plan.fLagS = 0.01;
    plan.nChanges = nChanges;
    if (!CSignatureFixture::Write(strPath, plan))
        std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
    return strPath;
}

std::string RampFile(int nSamples) {
    const std::string strPath = g_pFolder->File("ramp-" + std::to_string(nSamples) + ".sig");
    SFixturePlan plan;
    plan.nSamples = nSamples;
    plan.fSampleTimeS = 0.01f;
    if (!CSignatureFixture::Write(strPath, plan))
        std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
    return strPath;
}

// Notes when each watched widget is painted for the first time.
class CFirstPaints : public QObject {
public:
    void Watch(QWidget* pWidget) {
        pWidget->installEventFilter(this);
        ++m_nWaiting;
    }
    bool AllPainted() const { return m_nWaiting == 0; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) {
            pWatched->removeEventFilter(this);
            --m_nWaiting;
        }
        return false;
    }

private:
    int m_nWaiting = 0;
};

struct SFirstPaint {
    std::vector<double> loadMs;
    std::vector<double> totalMs;
    int nDrawnPoints = 0;  // over the lines of every plot, after thinning
};
std::map<std::pair<int, int>, SFirstPaint> g_firstPaints;  // source and samples

struct SPan {
    std::vector<double> frameMs;
    std::vector<double> moveMs;  // the part before painting: new ranges, thinning, geometry
    int nDrawnPoints = 0;
};
std::map<std::string, SPan> g_pans;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Quantile(std::vector<double> values, double fShare) {
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fShare * values.size()))];
}

// From the file's name to every plot painted once: read, analyse, build the window, lay out,
// thin and draw. A new window each time, as when the program starts with the file.
void BM_FirstPaint(benchmark::State& state) {
    const int nSamples = static_cast<int>(state.range(0));
    const int nSource = static_cast<int>(state.range(1));
    const QString strFile =
        QString::fromStdString(nSource == kFixture ? RampFile(nSamples) : g_uploaded[nSource]);
    SFirstPaint& figures = g_firstPaints[{nSource, nSamples}];
    state.SetLabel(g_pszSourceNames[nSource]);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto* pWindow = new CViewerWindow;
        pWindow->OpenFiles({strFile});
        CSignatureView* pView = pWindow->CurrentView();
        if (!pView) {
            state.SkipWithError("the file did not open");
            delete pWindow;
            return;
        }
        CFirstPaints paints;
        for (CChartView* pChart : pView->Charts())
            paints.Watch(pChart->viewport());
        pWindow->show();
        while (!paints.AllPainted())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double fTotalMs = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(fTotalMs / 1e3);
        figures.totalMs.push_back(fTotalMs);
        figures.nDrawnPoints = 0;
        for (CChartView* pChart : pView->Charts())
            figures.nDrawnPoints += pChart->DrawnPointCount();
        delete pWindow;
        QApplication::processEvents();

        QElapsedTimer loadTimer;
        loadTimer.start();
        QString strError;
        benchmark::DoNotOptimize(CSignatureLoader::Load(strFile, strError));
        figures.loadMs.push_back(loadTimer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_FirstPaint)
    ->Args({400, kFixture})
    ->Args({65535, kFixture})
    ->Args({65535, kNoisy})
    ->Args({65535, kQuiet})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The figures panel filled for a step signature of many command changes: the time it takes
// should grow with the number of rows, not with its square.
void BM_FiguresPanel(benchmark::State& state) {
    const int nChanges = static_cast<int>(state.range(0));
    const std::string strPath = g_pFolder->File("steps-" + std::to_string(nChanges) + ".sig");
    SFixturePlan plan;
    plan.bRamp = false;
    plan.bPressure = false;
    plan.nSamples = 65535;
    plan.fSampleTimeS = 0.01f;
    plan.nChanges = nChanges;
    QString strError;
    if (!CSignatureFixture::Write(strPath, plan)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    const auto pDoc = CSignatureLoader::Load(QString::fromStdString(strPath), strError);
    if (!pDoc) {
        state.SkipWithError("the file did not open");
        return;
    }
    CFiguresPanel panel;
    for (auto _ : state)
        panel.Show(*pDoc, nullptr);
    state.counters["steps"] = static_cast<double>(pDoc->figures.steps.size());
    state.counters["rows"] = static_cast<double>(panel.topLevelItemCount());
}
BENCHMARK(BM_FiguresPanel)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One frame of a drag: the view moves a few pixels and the plot is drawn again at once.
void BM_PanFrame(benchmark::State& state, const char* pszChart) {
    const int nSamples = static_cast<int>(state.range(0));
    CViewerWindow window;
    window.OpenFiles({QString::fromStdString(RampFile(nSamples))});
    window.show();
    QApplication::processEvents();
    CChartView* pChart = nullptr;
    for (CChartView* pCandidate : window.CurrentView()->Charts())
        if (pCandidate->Plan().strKey == QLatin1String(pszChart))
            pChart = pCandidate;
    if (!pChart) {
        state.SkipWithError("no such plot");
        return;
    }
    // Zoomed in twice, as one pans to look closer, then to and fro along the travel.
    pChart->ZoomIn();
    pChart->ZoomIn();
    SPan& pan = g_pans[std::string(pszChart) + " " + std::to_string(nSamples)];
    int nFrame = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pChart->PanPixels((nFrame++ / 60) % 2 == 0 ? 4 : -4, 0);
        pan.moveMs.push_back(timer.nsecsElapsed() / 1e6);
        pChart->viewport()->repaint();
        pan.frameMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    pan.nDrawnPoints = pChart->DrawnPointCount();
}
BENCHMARK_CAPTURE(BM_PanFrame, pressure_travel, "pressure-travel")
    ->Arg(400)
    ->Arg(65535)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanFrame, command_travel_time, "command-travel-time")
    ->Arg(400)
    ->Arg(65535)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// A file of thousands of command changes: from its name to every plot painted, then the report
// and the view written, all in the window as a technician would.
struct SManySteps {
    std::vector<double> openMs;
    std::vector<double> pdfMs;
    std::vector<double> pngMs;
};
std::map<int, SManySteps> g_manySteps;

void BM_ManySteps(benchmark::State& state) {
    const int nChanges = static_cast<int>(state.range(0));
    const QString strFile = QString::fromStdString(ManyStepsFile(nChanges));
    SManySteps& figures = g_manySteps[nChanges];
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto* pWindow = new CViewerWindow;
        pWindow->OpenFiles({strFile});
        CSignatureView* pView = pWindow->CurrentView();
        if (!pView || pView->Document().steps.size() != static_cast<std::size_t>(nChanges)) {
            state.SkipWithError("the file did not open with its steps");
            delete pWindow;
            return;
        }
        CFirstPaints paints;
        for (CChartView* pChart : pView->Charts())
            paints.Watch(pChart->viewport());
        pWindow->show();
        while (!paints.AllPainted())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        figures.openMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const bool bPdf = pWindow->ExportPdf(QString::fromStdString(g_pFolder->File("steps.pdf")));
        figures.pdfMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const bool bPng = pWindow->ExportPng(QString::fromStdString(g_pFolder->File("steps.png")));
        figures.pngMs.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(
            (figures.openMs.back() + figures.pdfMs.back() + figures.pngMs.back()) / 1e3);
        delete pWindow;
        QApplication::processEvents();
        if (!bPdf || !bPng) {
            state.SkipWithError("an export failed");
            return;
        }
    }
}
BENCHMARK(BM_ManySteps)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// nemra-view FILE --export OUT in a process of its own: its peak resident memory and its time.
struct SExportRun {
    std::vector<double> peakKiB;
    std::vector<double> wallMs;
};
std::map<std::pair<std::string, int>, SExportRun> g_exports;  // format and samples

// The child's own peak comes from /usr/bin/time: a child forked from this process would count
// this process's resident memory as its own from the start (Linux keeps the peak across exec).
bool RunExport(const std::string& strIn, const std::string& strOut, long& nPeakKiB, double& fMs) {
    const std::string strPeakFile = g_pFolder->File("peak.txt");
    std::vector<std::string> words{"/usr/bin/time",    "-f",  "%M",       "-o",  strPeakFile,
                                   NEMRA_VIEW_PROGRAM, strIn, "--export", strOut};
    std::vector<char*> argv;
    for (std::string& strWord : words)
        argv.push_back(strWord.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t nPid = 0;
    if (posix_spawn(&nPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int nStatus = 0;
    if (waitpid(nPid, &nStatus, 0) != nPid)
        return false;
    fMs = timer.nsecsElapsed() / 1e6;
    std::FILE* pPeak = std::fopen(strPeakFile.c_str(), "r");
    const bool bRead = pPeak && std::fscanf(pPeak, "%ld", &nPeakKiB) == 1;
    if (pPeak)
        std::fclose(pPeak);
    return bRead && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

void BM_ExportMemory(benchmark::State& state, const char* pszFormat) {
    const int nSamples = static_cast<int>(state.range(0));
    const std::string strIn = g_uploaded[nSamples == 400 ? kShort : kNoisy];
    SExportRun& run = g_exports[{pszFormat, nSamples}];
    for (auto _ : state) {
        long nPeakKiB = 0;
        double fMs = 0;
        if (!RunExport(strIn, g_pFolder->File(std::string("export.") + pszFormat), nPeakKiB, fMs)) {
            state.SkipWithError("nemra-view --export failed");
            return;
        }
        run.peakKiB.push_back(static_cast<double>(nPeakKiB));
        run.wallMs.push_back(fMs);
        state.SetIterationTime(fMs / 1e3);
    }
}
BENCHMARK_CAPTURE(BM_ExportMemory, pdf, "pdf")
    ->Arg(400)
    ->Arg(65535)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ExportMemory, png, "png")
    ->Arg(400)
    ->Arg(65535)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double Slowest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

const char* Met(bool bMet) {
    return bMet ? "met" : "missed";
}

void PrintFigures() {
    std::printf(
        "\n| signature | samples | read and analyse (ms, median) | file to first paint (ms, "
        "median) | slowest run (ms) | points drawn |\n|---|---:|---:|---:|---:|---:|\n");
    for (const auto& [key, figures] : g_firstPaints)
        std::printf("| %s | %d | %.1f | %.1f | %.1f | %d |\n", g_pszSourceNames[key.first],
                    key.second, Median(figures.loadMs), Median(figures.totalMs),
                    Slowest(figures.totalMs), figures.nDrawnPoints);
    std::printf(
        "\n| plot, samples | frames | median (ms) | 99th percentile (ms) | slowest (ms) | "
        "moving part, median (ms) | points drawn |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [strName, pan] : g_pans)
        std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %d |\n", strName.c_str(),
                    pan.frameMs.size(), Median(pan.frameMs), Quantile(pan.frameMs, 0.99),
                    Slowest(pan.frameMs), Median(pan.moveMs), pan.nDrawnPoints);
    std::printf(
        "\n| command changes | open to first paint (ms, median) | PDF report (ms) | PNG view (ms) "
        "| together (ms) |\n|---:|---:|---:|---:|---:|\n");
    for (const auto& [nChanges, figures] : g_manySteps)
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f |\n", nChanges, Median(figures.openMs),
                    Median(figures.pdfMs), Median(figures.pngMs),
                    Median(figures.openMs) + Median(figures.pdfMs) + Median(figures.pngMs));
    std::printf(
        "\n| export | samples | peak resident (KiB, median) | time (ms, median) |\n"
        "|---|---:|---:|---:|\n");
    for (const auto& [key, run] : g_exports)
        std::printf("| %s | %d | %.0f | %.1f |\n", key.first.c_str(), key.second,
                    Median(run.peakKiB), Median(run.wallMs));

    std::printf("\n| target | figure | met? |\n|---|---|---|\n");
    const auto noisy = g_firstPaints.find({kNoisy, 65535});
    const auto quiet = g_firstPaints.find({kQuiet, 65535});
    if (noisy != g_firstPaints.end() && quiet != g_firstPaints.end()) {
        const double fRatio = Median(noisy->second.totalMs) / Median(quiet->second.totalMs);
        std::printf("| first paint, default noise <= 1.3 x no noise | %.2f | %s |\n", fRatio,
                    Met(fRatio <= 1.3));
    }
    for (const auto& [nChanges, figures] : g_manySteps) {
        const double fMs = Median(figures.openMs) + Median(figures.pdfMs) + Median(figures.pngMs);
        std::printf(
            "| %d command changes opened and exported (PDF and PNG) <= 1 s | %.0f ms | "
            "%s |\n",
            nChanges, fMs, Met(fMs <= 1000));
    }
    for (const char* pszFormat : {"pdf", "png"}) {
        const auto small = g_exports.find({pszFormat, 400});
        const auto large = g_exports.find({pszFormat, 65535});
        if (small == g_exports.end() || large == g_exports.end())
            continue;
        const double fBytes =
            (Median(large->second.peakKiB) - Median(small->second.peakKiB)) * 1024 / (65535 - 400);
        std::printf("| --export %s of 65 535 samples <= 200 bytes/sample above 400 | %.0f | %s |\n",
                    pszFormat, fBytes, Met(fBytes <= 200));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CTempFolder folder;
    g_pFolder = &folder;
    if (folder.Path().empty() || !UploadFromTheStandIn()) {
        std::fprintf(stderr, "bench_viewer: the stand-in's ramps could not be uploaded\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
