// The viewer offscreen, driven from real signature files through the real reader and analysis.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScatterSeries>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QValueAxis>
#include <algorithm>
#include <csignal>
#include <functional>
#include <set>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "CSignatureFixture.h"
#include "viewer/CChartView.h"
#include "viewer/CCommandLine.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CLegendWidget.h"
#include "viewer/CSignatureView.h"
#include "viewer/CStatusColour.h"
#include "viewer/CViewerWindow.h"

namespace {
class CViewerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        SFixturePlan ramp;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-101.sig"), ramp));
        SFixturePlan asFound = ramp;
        asFound.fFrictionPsi = 0.3;
        asFound.fSpringLowPsi = 3.5;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-101-found.sig"), asFound));
        SFixturePlan step;
        step.bRamp = false;
        step.bPressure = false;
        step.nSamples = 300;
        step.fSampleTimeS = 0.05f;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-102.sig"), step));
        // Row 2 has a field too few.
        ASSERT_TRUE(CSignatureFixture::WriteText(
            Path("bad.sig"),
            "Pelto 7200 step signature\r\n1.0\r\n12/18/26\r\n0.0\r\nKestrio\r\n"
            "\"Time\",\"Command\",\"Position\"\r\n0.00,0.000,0.200\r\n0.05,10.000\r\n"));
        m_window.SetErrorSink([this](const QString& strText) { m_errors << strText; });
    }

    std::string Path(const char* pszName) const {
        return m_folder.filePath(QString::fromLatin1(pszName)).toStdString();
    }
    QString QPath(const char* pszName) const {
        return m_folder.filePath(QString::fromLatin1(pszName));
    }

    static CChartView* Chart(CSignatureView* pView, const char* pszKey) {
        for (CChartView* pChart : pView->Charts())
            if (pChart->Plan().strKey == QLatin1String(pszKey))
                return pChart;
        return nullptr;
    }
    // Points of the chart's series with that name, counted in the description the chart was
    // made from (the series on screen are thinned).
    static qsizetype PlanPoints(CChartView* pChart, const QString& strName) {
        qsizetype nCount = 0;
        for (const SSeriesPlan& series : pChart->Plan().series)
            if (series.strName == strName)
                nCount += series.points.size();
        return nCount;
    }
    static QStringList SeriesNames(CChartView* pChart) {
        QStringList names;
        for (QAbstractSeries* pSeries : pChart->chart()->series())
            names << pSeries->name();
        return names;
    }
    static QTreeWidgetItem* FigureRow(CFiguresPanel* pPanel, const QString& strKey) {
        for (QTreeWidgetItemIterator it(pPanel); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == strKey)
                return *it;
        return nullptr;
    }

    QTemporaryDir m_folder;
    CViewerWindow m_window;
    QStringList m_errors;
};
}  // namespace

TEST_F(CViewerTest, RampShowsItsPlotsWithEverySampleAndItsFigures) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101.sig")}), 1);
    CSignatureView* pView = m_window.CurrentView();
    ASSERT_NE(pView, nullptr);
    QStringList keys;
    for (CChartView* pChart : pView->Charts())
        keys << pChart->Plan().strKey;
    EXPECT_EQ(keys, (QStringList{"pressure-travel", "travel-command", "command-travel-time",
                                 "pressures-time"}));

    // Every sample the analysis counts to a stroke is on its line (the holds are on none), and
    // every sample is on each time line.
    CChartView* pPressure = Chart(pView, "pressure-travel");
    const std::vector<signed char>& strokes = pView->Document().stroke;
    const auto nOnStrokes =
        std::count_if(strokes.begin(), strokes.end(), [](signed char n) { return n != 0; });
    EXPECT_GT(nOnStrokes, 350);
    EXPECT_EQ(PlanPoints(pPressure, "Opening") + PlanPoints(pPressure, "Closing"), nOnStrokes);
    EXPECT_GT(PlanPoints(pPressure, "Opening"), 150);
    EXPECT_GT(PlanPoints(pPressure, "Closing"), 150);
    EXPECT_TRUE(SeriesNames(pPressure).contains("Friction band"));
    EXPECT_TRUE(SeriesNames(pPressure).contains("Bench set line"));
    EXPECT_EQ(PlanPoints(Chart(pView, "command-travel-time"), "Command"), 400);
    EXPECT_EQ(PlanPoints(Chart(pView, "pressures-time"), "Top"), 400);

    // The panel shows the analysis' figures, and they are the valve's.
    const SSignatureDocument& doc = pView->Document();
    for (const char* pszKey : {"friction_psi", "bench_set_low_psi", "bench_set_high_psi",
                               "spring_rate_psi_per_percent", "hysteresis_deadband_percent"}) {
        SCOPED_TRACE(pszKey);
        const SFigure* pFigure = doc.FindFigure(pszKey);
        ASSERT_NE(pFigure, nullptr);
        ASSERT_TRUE(pFigure->value.has_value());
        QTreeWidgetItem* pRow = FigureRow(pView->Panel(), pszKey);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->text(1), CFiguresPanel::FormatValue(*pFigure));
    }
    EXPECT_NEAR(*doc.FindFigure("friction_psi")->value, 0.6, 0.06);
    EXPECT_NEAR(*doc.FindFigure("bench_set_low_psi")->value, 3.0, 0.2);
    EXPECT_NEAR(*doc.FindFigure("bench_set_high_psi")->value, 15.0, 0.2);
}

TEST_F(CViewerTest, StepShowsCommandAndTravelWithDeadTimeAndT63Marked) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-102.sig")}), 1);
    CSignatureView* pView = m_window.CurrentView();
    ASSERT_EQ(pView->Charts().size(), 1u);  // no pressures: no pressure plot
    CChartView* pTime = Chart(pView, "command-travel-time");
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(PlanPoints(pTime, "Command"), 300);
    EXPECT_EQ(PlanPoints(pTime, "Travel"), 300);
    const SSignatureDocument& doc = pView->Document();
    ASSERT_EQ(doc.steps.size(), 6u);  // 20, 25, 20, 35, 50, 75, 50
    qsizetype nDead = 0;
    qsizetype nT63 = 0;
    for (const SStepMark& step : doc.steps) {
        nDead += step.fDeadTimeS.has_value();
        nT63 += step.fT63S.has_value();
    }
    EXPECT_EQ(nDead, 6);
    EXPECT_EQ(PlanPoints(pTime, "Dead time"), nDead);
    EXPECT_EQ(PlanPoints(pTime, "T63"), nT63);
    // A T63 mark sits on the travel line, 63 % of the way through its step.
    const SStepMark& first = doc.steps.front();
    ASSERT_TRUE(first.fT63S);
    for (const SSeriesPlan& series : pTime->Plan().series)
        if (series.strName == "T63") {
            EXPECT_NEAR(series.points.front().x(), first.fStartS + *first.fT63S, 1e-9);
            EXPECT_NEAR(series.points.front().y(), 20 + 0.632 * 5, 0.3);
        }
}

TEST_F(CViewerTest, BaselineIsOverlaidWithTheDifferencesInThePanel) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101-found.sig"), QPath("FV-101.sig")}), 2);
    CSignatureView* pView = m_window.CurrentView();
    ASSERT_EQ(pView->Document().strTag, "FV-101");
    auto* pBox = m_window.findChild<QComboBox*>("baselineBox");
    ASSERT_NE(pBox, nullptr);
    ASSERT_EQ(pBox->count(), 2);  // none, and the other file
    pBox->setCurrentIndex(1);
    ASSERT_NE(pView->Baseline(), nullptr);
    EXPECT_EQ(pView->Baseline()->strTag, "FV-101-found");

    CChartView* pPressure = Chart(pView, "pressure-travel");
    const std::vector<signed char>& strokes = pView->Baseline()->stroke;
    EXPECT_EQ(
        PlanPoints(pPressure, "Opening, baseline") + PlanPoints(pPressure, "Closing, baseline"),
        std::count_if(strokes.begin(), strokes.end(), [](signed char n) { return n != 0; }));
    EXPECT_TRUE(SeriesNames(Chart(pView, "pressures-time")).contains("Top, baseline"));

    const SFigure* pFriction = pView->Document().FindFigure("friction_psi");
    const SFigure* pBaseFriction = pView->Baseline()->FindFigure("friction_psi");
    ASSERT_TRUE(pFriction && pFriction->value && pBaseFriction && pBaseFriction->value);
    QTreeWidgetItem* pRow = FigureRow(pView->Panel(), "friction_psi");
    ASSERT_NE(pRow, nullptr);
    ASSERT_EQ(pView->Panel()->columnCount(), 6);  // the Grade column last: stick-slip is graded
    // The catalogue's decimals, the same as the console's.
    const int nDecimals = pFriction->pInfo->nDecimals;
    EXPECT_EQ(pRow->text(3), CFiguresPanel::FormatValue(pBaseFriction->value, nDecimals));
    EXPECT_EQ(pRow->text(4),
              "+" + QString::number(*pFriction->value - *pBaseFriction->value, 'f', nDecimals));
    EXPECT_NEAR(*pFriction->value - *pBaseFriction->value, 0.3, 0.06);
    QTreeWidgetItem* pBench = FigureRow(pView->Panel(), "bench_set_low_psi");
    ASSERT_NE(pBench, nullptr);
    EXPECT_TRUE(pBench->text(4).startsWith('-'));  // this file's spring starts 0.5 psi lower
    // A finding reads as it does in the value column, and has no difference.
    QTreeWidgetItem* pStickSlip = FigureRow(pView->Panel(), "stick_slip");
    ASSERT_NE(pStickSlip, nullptr);
    EXPECT_EQ(pStickSlip->text(3), "no");
    EXPECT_EQ(pStickSlip->text(4), "");

    // None takes the overlay away again.
    pBox->setCurrentIndex(0);
    EXPECT_EQ(pView->Baseline(), nullptr);
    EXPECT_EQ(pView->Panel()->columnCount(), 4);  // the baseline's two gone, the Grade kept
    EXPECT_FALSE(SeriesNames(Chart(pView, "pressures-time")).contains("Top, baseline"));
}

TEST_F(CViewerTest, BadFilesGiveTheReadersMessageAndTheOthersStayOpen) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101.sig")}), 1);
    EXPECT_EQ(m_window.OpenFiles({QPath("bad.sig"), QPath("FV-102.sig"), QPath("missing.sig")}), 1);
    EXPECT_EQ(m_window.DocumentCount(), 2);
    ASSERT_EQ(m_errors.size(), 1);  // one box for the whole call
    const QString& strBox = m_errors.front();
    EXPECT_TRUE(strBox.contains("bad.sig: line 8")) << strBox.toStdString();
    EXPECT_TRUE(strBox.contains("missing.sig")) << strBox.toStdString();
    EXPECT_EQ(m_window.CurrentView()->Document().strTag, "FV-102");
}

TEST_F(CViewerTest, ExportsAValidPngOfTheViewAndAOnePagePdf) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101.sig"), QPath("FV-101-found.sig")}), 2);
    m_window.SetBaselineIndex(0);
    m_window.show();
    const QString strPng = QPath("view.png");
    const QString strPdf = QPath("report.pdf");
    ASSERT_TRUE(m_window.ExportPng(strPng));
    ASSERT_TRUE(m_window.ExportPdf(strPdf));
    EXPECT_TRUE(m_errors.isEmpty());
    // Written beside their targets and renamed: nothing else is left.
    for (const QString& strName : QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(strName.startsWith('.')) << strName.toStdString();

    QFile png(strPng);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(png.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage image(strPng);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), m_window.CurrentView()->size());
    // Not blank: the plots' lines give many colours, and the strokes' own blue is there.
    std::set<QRgb> colours;
    bool bOpeningBlue = false;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb rgb = image.pixel(x, y);
            colours.insert(rgb);
            bOpeningBlue |= rgb == qRgb(0x1f, 0x6f, 0xb4);
        }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_TRUE(bOpeningBlue);

    QFile pdf(strPdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page/") + bytes.count("/Type /Page "),
              1);
}

// The window's exports are whole or not there: a failure leaves the target as it was and no
// piece of the export beside it, and the message names the file and the reason.
TEST_F(CViewerTest, AnExportThatCannotBeWrittenWholeLeavesNothingAndSaysWhy) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101.sig")}), 1);
    m_window.show();
    enum class EFault { MissingFolder, TargetIsAFolder, SizeLimit };
    struct SCase {
        const char* pszOut;
        EFault eFault;
        const char* pszReason;
    };
    const SCase cases[] = {
        {"no/such/report.pdf", EFault::MissingFolder, "No such file or directory"},
        {"no/such/view.png", EFault::MissingFolder, "No such file or directory"},
        {"folder.pdf", EFault::TargetIsAFolder, "Is a directory"},
#ifndef _WIN32  // the file size limit stands in for a full disk
        {"report.pdf", EFault::SizeLimit, "cut short"},
        {"view.png", EFault::SizeLimit, "File too large"},
#endif
    };
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszOut);
        m_errors.clear();
        const QString strOut = QPath(c.pszOut);
        if (c.eFault == EFault::TargetIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(strOut));
        }
        if (c.eFault == EFault::SizeLimit) {
            ASSERT_TRUE(CSignatureFixture::WriteText(strOut.toStdString(), "the last report"));
        }
        bool bWritten = false;
        {
#ifndef _WIN32
            // Past the limit a write fails with EFBIG rather than the signal ending the test.
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            void (*pfnSaved)(int) = std::signal(SIGXFSZ, SIG_IGN);
            if (c.eFault == EFault::SizeLimit) {
                const rlimit limit{16384, saved.rlim_max};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
#endif
            bWritten =
                strOut.endsWith(".pdf") ? m_window.ExportPdf(strOut) : m_window.ExportPng(strOut);
#ifndef _WIN32
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, pfnSaved);
#endif
        }
        EXPECT_FALSE(bWritten);
        ASSERT_EQ(m_errors.size(), 1);
        EXPECT_TRUE(m_errors[0].startsWith(QDir::toNativeSeparators(strOut) + ": "))
            << m_errors[0].toStdString();
        EXPECT_TRUE(m_errors[0].contains(c.pszReason)) << m_errors[0].toStdString();
        QStringList now = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.eFault == EFault::SizeLimit) {
            QFile out(strOut);
            ASSERT_TRUE(out.open(QIODevice::ReadOnly));
            EXPECT_EQ(out.readAll(), "the last report");
            now.removeOne(QString::fromLatin1(c.pszOut));
            QFile::remove(strOut);
        }
        EXPECT_EQ(now, before);
    }
}

TEST_F(CViewerTest, ZoomPanAndTheWholePlotAgain) {
    SFixturePlan big;
    big.nSamples = 65535;
    big.fSampleTimeS = 0.01f;
    ASSERT_TRUE(CSignatureFixture::Write(Path("big.sig"), big));
    ASSERT_EQ(m_window.OpenFiles({QPath("big.sig")}), 1);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    CChartView* pTime = Chart(m_window.CurrentView(), "command-travel-time");
    ASSERT_NE(pTime, nullptr);
    const QRectF home = pTime->VisibleRange();
    // Two lines of 65 535 points, drawn thinned to what the plot's pixels can show.
    const int nThinEnough = 2 * 65535 / 10;
    EXPECT_LT(pTime->DrawnPointCount(), nThinEnough);

    pTime->setFocus();
    QTest::keyClick(&m_window, Qt::Key_Plus, Qt::ControlModifier);  // View > Zoom In
    const QRectF zoomed = pTime->VisibleRange();
    EXPECT_NEAR(zoomed.width(), home.width() / 1.25, 1e-6 * home.width());
    EXPECT_NEAR(zoomed.center().x(), home.center().x(), 1e-6 * home.width());

    const double fPlotWidth = pTime->chart()->plotArea().width();
    pTime->PanPixels(fPlotWidth / 2, 0);
    EXPECT_NEAR(pTime->VisibleRange().left(), zoomed.left() + zoomed.width() / 2,
                1e-6 * home.width());
    QTest::mousePress(pTime->viewport(), Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseMove(pTime->viewport(), QPoint(200, 100));
    QTest::mouseRelease(pTime->viewport(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_NEAR(pTime->VisibleRange().left(),
                zoomed.left() + zoomed.width() / 2 + zoomed.width() * 100 / fPlotWidth,
                1e-6 * home.width());
    EXPECT_LT(pTime->DrawnPointCount(), nThinEnough);

    // A pan hands the chart its thinned lines unannounced and then moves both axes at once; the
    // picture must be the one a full re-thinning and layout of the same range gives.
    QApplication::processEvents();  // the new axis labels laid out, as before a paint
    pTime->PanPixels(3, 0);         // a step of a drag that leaves the labels' widths alone
    QApplication::processEvents();
    const QRect plot = pTime->chart()->plotArea().toAlignedRect();
    const QImage afterPan = pTime->grab(plot).toImage();
    const int nDrawn = pTime->DrawnPointCount();
    pTime->SetRange(pTime->VisibleRange());  // the same range: thinned and laid out in full
    QApplication::processEvents();
    EXPECT_EQ(pTime->DrawnPointCount(), nDrawn);
    EXPECT_EQ(pTime->grab(plot).toImage(), afterPan);

    QTest::keyClick(&m_window, Qt::Key_0, Qt::ControlModifier);  // View > Whole Plot
    EXPECT_EQ(pTime->VisibleRange(), home);
}

TEST_F(CViewerTest, DroppedFilesOpen) {
    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(QPath("FV-101.sig")), QUrl::fromLocalFile(QPath("FV-102.sig"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &drop);
    EXPECT_EQ(m_window.DocumentCount(), 2);
}

TEST_F(CViewerTest, EveryControlHasAnAccessibleName) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101.sig"), QPath("FV-102.sig")}), 2);
    m_window.SetBaselineIndex(0);  // a ramp under the step: the warning shows too
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    int nControls = 0;
    for (QWidget* pWidget : m_window.findChildren<QWidget*>()) {
        const bool bControl =
            qobject_cast<QAbstractButton*>(pWidget) || qobject_cast<QComboBox*>(pWidget) ||
            qobject_cast<QTabBar*>(pWidget) || qobject_cast<QAbstractItemView*>(pWidget) ||
            qobject_cast<QChartView*>(pWidget) || qobject_cast<QMenuBar*>(pWidget) ||
            qobject_cast<QToolBar*>(pWidget) || qobject_cast<QLabel*>(pWidget) ||
            qobject_cast<CLegendWidget*>(pWidget);
        if (!bControl || !pWidget->isVisibleTo(&m_window))
            continue;
        ++nControls;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
        ASSERT_NE(pAccessible, nullptr);
        EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty())
            << pWidget->metaObject()->className() << " " << pWidget->objectName().toStdString();
    }
    EXPECT_GT(nControls, 10);
}

// The program itself, as a script runs it: no window, a file written, or a message and a
// failure status.
TEST_F(CViewerTest, CommandLineExportWritesTheFileWithoutAWindow) {
    struct SCase {
        QString strIn;
        QString strOut;
        int nExit;
        QByteArray magic;
    };
    const SCase cases[] = {
        {QPath("FV-101.sig"), QPath("cli.pdf"), 0, "%PDF-"},
        {QPath("FV-102.sig"), QPath("cli.png"), 0, "\x89PNG"},
        {QPath("bad.sig"), QPath("bad.pdf"), 1, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.strOut.toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");  // the export must not need a display
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(environment);
        process.start(NEMRA_VIEW_PROGRAM, {c.strIn, "--export", c.strOut});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), c.nExit) << process.readAllStandardError().toStdString();
        QFile out(c.strOut);
        if (c.nExit != 0) {
            EXPECT_FALSE(out.exists());
            EXPECT_TRUE(process.readAllStandardError().contains("bad.sig: line 8"));
            continue;
        }
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_TRUE(out.read(c.magic.size()) == c.magic);
    }
}

// Without a sink the message is a real box on the window; it is closed here as a user would.
TEST_F(CViewerTest, WithoutASinkTheMessageIsARealBox) {
    CViewerWindow window;
    window.show();
    QString strShown;
    int nTries = 0;
    std::function<void()> closeBox = [&]() {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pBox = qobject_cast<QMessageBox*>(pWidget); pBox && pBox->isVisible()) {
                strShown = pBox->text();
                pBox->accept();
                return;
            }
        if (++nTries < 500)  // five seconds, then the test fails rather than hangs
            QTimer::singleShot(10, closeBox);
    };
    QTimer::singleShot(10, closeBox);
    EXPECT_EQ(window.OpenFiles({QPath("bad.sig"), QPath("FV-101.sig")}), 1);
    EXPECT_TRUE(strShown.contains("bad.sig: line 8")) << strShown.toStdString();
    EXPECT_EQ(window.DocumentCount(), 1);
}

// An upload stopped mid-row leaves a file that opens, with the reader's warning shown.
TEST_F(CViewerTest, AFileCutShortOpensWithTheReadersWarning) {
    QFile whole(QPath("FV-101.sig"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_TRUE(
        CSignatureFixture::WriteText(Path("cut.sig"), bytes.left(bytes.size() - 10).toStdString()));
    ASSERT_EQ(m_window.OpenFiles({QPath("cut.sig")}), 1);
    EXPECT_TRUE(m_errors.isEmpty());
    CSignatureView* pView = m_window.CurrentView();
    EXPECT_EQ(pView->Document().SampleCount(), 399);
    ASSERT_FALSE(pView->Document().warnings.isEmpty());
    EXPECT_TRUE(pView->Notes()->text().contains("Warning: line 406"))
        << pView->Notes()->text().toStdString();
}

// --area and --stroke, two words each, as nemra-cli analyze takes them; the force figures follow.
// --valve grades the figures in the panel: the file's status and each graded figure's grade;
// the command line's --area wins over the sheet's.
TEST_F(CViewerTest, AValveSheetGradesTheFiguresInThePanel) {
    QFile sheet(QPath("FV-101.json"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write(R"({"area": [50, "in2"], "bench_set_psi": [3, 15],
                   "limits": {"friction_psi": 0.1}})");
    sheet.close();
    CCommandLine commandLine;
    ASSERT_TRUE(commandLine.Parse({"nemra-view", QPath("FV-101.sig"), "--valve",
                                   QPath("FV-101.json"), "--area", "69", "in2"}))
        << commandLine.m_strMessage.toStdString();
    EXPECT_EQ(commandLine.m_sheet.actuator.fAreaIn2, 69.0);
    m_window.SetValveSheet(commandLine.m_sheet);
    ASSERT_EQ(m_window.OpenFiles(commandLine.m_files), 1);
    CFiguresPanel* pPanel = m_window.CurrentView()->Panel();
    const QTreeWidgetItem* pFriction = FigureRow(pPanel, "friction_psi");
    ASSERT_NE(pFriction, nullptr);
    ASSERT_EQ(pPanel->columnCount(), 4);
    // The status' word in the column, the limit in its tip.
    EXPECT_EQ(pFriction->text(3), "Out of specification");
    EXPECT_EQ(pFriction->toolTip(3), "Out of specification (limit 0.100 psi)");
    EXPECT_EQ(FigureRow(pPanel, "bench_set_low_psi")->text(3), "OK");
    EXPECT_TRUE(FigureRow(pPanel, "bench_set_low_psi")->toolTip(3).startsWith("OK (nameplate"));
    // The word in its status' colour, and the row past its limit tinted; OK rows untinted.
    EXPECT_EQ(pFriction->foreground(3).color(),
              CStatusColour::Text(EGradeStatus::OutOfSpecification));
    EXPECT_EQ(pFriction->background(0).color(),
              *CStatusColour::Tint(EGradeStatus::OutOfSpecification));
    EXPECT_EQ(FigureRow(pPanel, "bench_set_low_psi")->background(0).style(), Qt::NoBrush);
    const QList<QTreeWidgetItem*> status =
        pPanel->findItems("Status", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.front()->text(3), "Out of specification");
    EXPECT_EQ(status.front()->foreground(3).color(),
              CStatusColour::Text(EGradeStatus::OutOfSpecification));

    sheet.open(QIODevice::WriteOnly | QIODevice::Truncate);
    sheet.write(R"({"limits": {"friction": 1}})");
    sheet.close();
    CCommandLine wrong;
    EXPECT_FALSE(wrong.Parse({"nemra-view", QPath("FV-101.sig"), "--valve", QPath("FV-101.json")}));
    EXPECT_EQ(wrong.m_strMessage,
              QPath("FV-101.json") + ": limits.friction: not a figure that can be graded");
    EXPECT_FALSE(wrong.m_bExitOk);
}

TEST_F(CViewerTest, ActuatorAreaAndStrokeGiveTheFiguresAsForces) {
    CCommandLine commandLine;
    ASSERT_TRUE(commandLine.Parse(
        {"nemra-view", QPath("FV-101.sig"), "--area", "69", "in2", "--stroke", "19.05", "mm"}))
        << commandLine.m_strMessage.toStdString();
    EXPECT_EQ(commandLine.m_files, QStringList{QPath("FV-101.sig")});
    m_window.SetActuator(commandLine.m_actuator);
    ASSERT_EQ(m_window.OpenFiles(commandLine.m_files), 1);
    const SSignatureDocument& doc = m_window.CurrentView()->Document();
    const SFigure* pPsi = doc.FindFigure("friction_psi");
    const SFigure* pLbf = doc.FindFigure("friction_lbf");
    const SFigure* pRate = doc.FindFigure("spring_rate_psi_per_percent");
    const SFigure* pRateLbf = doc.FindFigure("spring_rate_lbf_per_in");
    ASSERT_TRUE(pPsi && pPsi->value && pLbf && pLbf->value && pRate && pRate->value && pRateLbf &&
                pRateLbf->value);
    EXPECT_NEAR(*pLbf->value, *pPsi->value * 69, 1e-6);
    EXPECT_NEAR(*pRateLbf->value, *pRate->value * 69 * 100 / 0.75, 1e-3);

    struct SCase {
        QStringList words;
        const char* pszSaid;
    };
    const SCase refused[] = {
        {{"--area", "69"}, "--area needs a value and a unit"},
        {{"--area", "69", "ft2"}, "not \"69 ft2\""},
        {{"--stroke", "-1", "in"}, "--stroke needs a value above 0"},
        {{"--area", "big", "in2"}, "not \"big in2\""},
    };
    for (const SCase& c : refused) {
        SCOPED_TRACE(c.pszSaid);
        CCommandLine wrong;
        EXPECT_FALSE(wrong.Parse(QStringList{"nemra-view", QPath("FV-101.sig")} + c.words));
        EXPECT_TRUE(wrong.m_strMessage.contains(c.pszSaid)) << wrong.m_strMessage.toStdString();
        EXPECT_FALSE(wrong.m_bExitOk);
    }
}
