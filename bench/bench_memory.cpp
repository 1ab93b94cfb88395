// Peak resident memory of one upload of N samples, each figure from a fresh process because a
// process's peak only grows. Without arguments it runs itself once per set-up and size and
// prints the table; "bench_memory headless|dialog N" measures one.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "CBenchBus.h"
#include "CDialogRig.h"
#include "CMemoryStatus.h"
#include "CQuietWindow.h"
#include "CTempFolder.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CSystemClock.h"
#include "upload/CUploadCommand.h"

namespace {

const int g_sizes[] = {100, 65535};
const char* const g_setUps[] = {"headless", "dialog"};
constexpr long TARGET_KIB = 1024;

struct SFigures {
    long nProcessPeakKiB = -1;
    long nBusKiB = -1;           // what loading the stand-in's bus made resident
    long nBeforeUploadKiB = -1;  // resident once the window is up, before the upload
    long nUploadPeakKiB = -1;    // peak while the upload ran
};

// The upload's own peak: what is resident before it starts is the floor the peak starts from.
template <typename Upload>
bool MeasureUpload(SFigures& figures, Upload upload) {
    const long nPeakSoFar = CMemoryStatus::PeakKiB();
    figures.nBeforeUploadKiB = CMemoryStatus::ResidentKiB();
    if (!CMemoryStatus::ResetPeak()) {
        std::fprintf(stderr, "bench_memory: cannot reset the peak (/proc/self/clear_refs)\n");
        return false;
    }
    if (!upload()) {
        return false;
    }
    figures.nUploadPeakKiB = CMemoryStatus::PeakKiB();
    figures.nProcessPeakKiB = std::max(nPeakSoFar, figures.nUploadPeakKiB);
    return true;
}

bool RunHeadless(int nSamples, const std::string& strFile, SFigures& figures) {
    CQuietWindow window;
    CFieldbusSession session(window);
    if (session.ConnectAfresh() != 0) {
        return false;
    }
    const SUploadRequest request{CBenchBus::DeviceLine(session, nSamples), strFile};
    CUploadCommand command(session, window, CSystemClock::Instance());
    return MeasureUpload(figures, [&] {
        command.Run(request);
        const std::string strMessage = window.TakeMessage();
        if (!strMessage.empty()) {
            std::fprintf(stderr, "bench_memory: %s\n", strMessage.c_str());
        }
        return strMessage.empty();
    });
}

bool RunDialog(int nSamples, const std::string& strFile, SFigures& figures) {
    CDialogRig rig;
    if (!rig.Show() || !rig.Select(nSamples, strFile)) {
        return false;
    }
    return MeasureUpload(figures, [&] {
        rig.PressUpload();
        CDialogRig::Settle();
        const QString strOutcome = rig.Outcome();
        if (!strOutcome.isEmpty()) {
            std::fprintf(stderr, "bench_memory: %s\n", strOutcome.toLocal8Bit().constData());
        }
        return strOutcome.isEmpty();
    });
}

// One set-up and size in this process; prints the figures as one line of numbers.
int MeasureOne(int argc, char** argv, const std::string& strSetUp, int nSamples) {
    const bool bDialog = strSetUp == "dialog";
    std::unique_ptr<QApplication> pApp;
    if (bDialog) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        pApp = std::make_unique<QApplication>(argc, argv);
    }
    CTempFolder folder;
    SFigures figures;
    const long nBeforeBusKiB = CMemoryStatus::ResidentKiB();
    if (folder.Path().empty() || !CBenchBus::Load({nSamples})) {
        return 1;
    }
    figures.nBusKiB = CMemoryStatus::ResidentKiB() - nBeforeBusKiB;
    const std::string strFile = folder.File("memory.sig");
    const bool bOk =
        bDialog ? RunDialog(nSamples, strFile, figures) : RunHeadless(nSamples, strFile, figures);
    if (!bOk) {
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", figures.nProcessPeakKiB, figures.nBusKiB,
                figures.nBeforeUploadKiB, figures.nUploadPeakKiB);
    return 0;
}

bool RunChild(const std::string& strSelf, const char* pszSetUp, int nSamples, SFigures& figures) {
    const std::string strCommand = "'" + strSelf + "' " + pszSetUp + " " + std::to_string(nSamples);
    std::FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr) {
        return false;
    }
    const int nRead =
        std::fscanf(pPipe, "%ld %ld %ld %ld", &figures.nProcessPeakKiB, &figures.nBusKiB,
                    &figures.nBeforeUploadKiB, &figures.nUploadPeakKiB);
    return pclose(pPipe) == 0 && nRead == 4;
}

void PrintComparison(const char* pszSetUp, const SFigures& small, const SFigures& large) {
    const long nPeakGrowth = large.nProcessPeakKiB - small.nProcessPeakKiB;
    const long nBusGrowth = large.nBusKiB - small.nBusKiB;
    const long nOwnGrowth = (large.nUploadPeakKiB - large.nBeforeUploadKiB) -
                            (small.nUploadPeakKiB - small.nBeforeUploadKiB);
    std::printf(
        "%s, %d against %d samples: process peak %+ld KiB (target at most %+ld), of which "
        "the stand-in's bus %+ld KiB; the upload's own peak growth %+ld KiB\n",
        pszSetUp, g_sizes[1], g_sizes[0], nPeakGrowth, TARGET_KIB, nBusGrowth, nOwnGrowth);
}

int MeasureAll() {
    char szSelf[4096] = {};
    if (readlink("/proc/self/exe", szSelf, sizeof(szSelf) - 1) <= 0) {
        return 1;
    }
    std::printf(
        "| set-up | N | process peak (KiB) | stand-in's bus (KiB) | resident before upload "
        "(KiB) | peak during upload (KiB) | upload's own growth (KiB) |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n");
    std::vector<SFigures> all;
    for (const char* pszSetUp : g_setUps) {
        for (const int nSamples : g_sizes) {
            SFigures figures;
            if (!RunChild(szSelf, pszSetUp, nSamples, figures)) {
                std::fprintf(stderr, "bench_memory: %s %d failed\n", pszSetUp, nSamples);
                return 1;
            }
            std::printf("| %s | %d | %ld | %ld | %ld | %ld | %ld |\n", pszSetUp, nSamples,
                        figures.nProcessPeakKiB, figures.nBusKiB, figures.nBeforeUploadKiB,
                        figures.nUploadPeakKiB, figures.nUploadPeakKiB - figures.nBeforeUploadKiB);
            all.push_back(figures);
        }
    }
    std::printf("\n");
    for (std::size_t i = 0; i < std::size(g_setUps); ++i) {
        PrintComparison(g_setUps[i], all[2 * i], all[2 * i + 1]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        return MeasureOne(argc, argv, argv[1], std::atoi(argv[2]));
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: bench_memory [headless|dialog N]\n");
        return 2;
    }
    return MeasureAll();
}
