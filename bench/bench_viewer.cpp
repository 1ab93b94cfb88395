// The viewer on the offscreen platform: how long a signature takes from its file to the first
// paint of every plot, and how long each frame of a pan takes, for a short and a 65 535-sample
// ramp with pressures; how long the figures panel takes to fill for thousands of steps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CSignatureFixture.h"
#include "CTempFolder.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"
#include "viewer/CViewerWindow.h"

namespace {

CTempFolder* g_pFolder = nullptr;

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
};
std::map<int, SFirstPaint> g_firstPaints;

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
    const QString strFile = QString::fromStdString(RampFile(nSamples));
    SFirstPaint& figures = g_firstPaints[nSamples];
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
    ->Arg(400)
    ->Arg(65535)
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

double Slowest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void PrintFigures() {
    std::printf(
        "\n| samples | read and analyse (ms, median) | file to first paint (ms, median) | "
        "slowest run (ms) |\n|---:|---:|---:|---:|\n");
    for (const auto& [nSamples, figures] : g_firstPaints)
        std::printf("| %d | %.1f | %.1f | %.1f |\n", nSamples, Median(figures.loadMs),
                    Median(figures.totalMs), Slowest(figures.totalMs));
    std::printf(
        "\n| plot, samples | frames | median (ms) | 99th percentile (ms) | slowest (ms) | "
        "moving part, median (ms) | points drawn |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [strName, pan] : g_pans)
        std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %d |\n", strName.c_str(),
                    pan.frameMs.size(), Median(pan.frameMs), Quantile(pan.frameMs, 0.99),
                    Slowest(pan.frameMs), Median(pan.moveMs), pan.nDrawnPoints);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CTempFolder folder;
    g_pFolder = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
