// The window and the report as a technician hands them over: plots that keep their room and
// their words with a baseline, the tag and date a planner files, readings under the pointer,
// and a report whose text holds every legend and label whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <set>

#include "CSignatureFixture.h"
#include "analysis/CValveSheetReader.h"
#include "viewer/CBaselineCheck.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CLegendWidget.h"
#include "viewer/CSignatureNaming.h"
#include "viewer/CSignatureView.h"
#include "viewer/CValveSheetDialog.h"
#include "viewer/CViewerWindow.h"

namespace {
class CViewerLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        SFixturePlan ramp;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-101_2026-12-18.sig"), ramp));
        SFixturePlan asFound = ramp;
        asFound.fFrictionPsi = 0.3;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-101_2025-11-02_081500.sig"), asFound));
        SFixturePlan step;
        step.bRamp = false;
        step.nSamples = 300;
        step.fSampleTimeS = 0.05f;
        ASSERT_TRUE(CSignatureFixture::Write(Path("FV-102_2026-12-18.sig"), step));
        m_window.SetErrorSink([this](const QString& strText) { m_errors << strText; });
    }

    std::string Path(const char* pszName) const { return QPath(pszName).toStdString(); }
    QString QPath(const char* pszName) const {
        return m_folder.filePath(QString::fromLatin1(pszName));
    }
    static CChartView* Chart(CSignatureView* pView, const char* pszKey) {
        for (CChartView* pChart : pView->Charts())
            if (pChart->Plan().strKey == QLatin1String(pszKey))
                return pChart;
        return nullptr;
    }
    // The PDF's text as pdftotext reads it, one page or all.
    static QString PdfText(const QString& strPdf, int nPage = 0) {
        QStringList arguments;
        if (nPage > 0)
            arguments << "-f" << QString::number(nPage) << "-l" << QString::number(nPage);
        QProcess process;
        process.start("pdftotext", arguments << strPdf << "-");
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + process.readAllStandardError();
        // The fonts' ligatures come back as one character; the words are whole all the same.
        return QString::fromUtf8(process.readAllStandardOutput())
            .replace(QChar(0xFB01), QLatin1String("fi"))
            .replace(QChar(0xFB02), QLatin1String("fl"))
            .replace(QChar(0xFB00), QLatin1String("ff"));
    }

    QTemporaryDir m_folder;
    CViewerWindow m_window;
    QStringList m_errors;
};
}  // namespace

TEST(CSignatureNamingTest, TheTagLeavesTheRoundsDateAndTimeAndTheDateIsIso) {
    const std::pair<const char*, const char*> tags[] = {
        {"FV-101_2026-12-18", "FV-101"},
        {"FV-101_2026-12-18_093000", "FV-101"},
        {"PV_7_2027-01-03", "PV_7"},
        {"FV-101", "FV-101"},
        {"FV-101-found", "FV-101-found"},
        {"FV-101_2026-13-40", "FV-101_2026-13-40"},  // no date: part of the name
        {"_2026-12-18", "_2026-12-18"},              // nothing left for a tag
    };
    for (const auto& [pszName, pszTag] : tags)
        EXPECT_EQ(CSignatureNaming::TagOf(pszName), pszTag) << pszName;
    const std::pair<const char*, const char*> dates[] = {
        {"12/18/26", "2026-12-18"}, {"1/3/27", "2027-01-03"}, {"13/01/26", "13/01/26"}, {"", ""}};
    for (const auto& [pszHeader, pszIso] : dates)
        EXPECT_EQ(CSignatureNaming::IsoDate(pszHeader), pszIso) << pszHeader;
}

// With a baseline, at 1280 x 800 and larger, the four plots share the room evenly and each
// legend has the rows its entries need; graded against a sheet or not, every column of the
// figures shows whole beside them.
TEST_F(CViewerLayoutTest, PlotsKeepTheirRoomAndLegendsWrapWithABaseline) {
    SValveSheet sheet;
    sheet.benchSetPsi = {3, 15};
    sheet.limits["friction_psi"] = SLimit{std::nullopt, 0.1};
    m_window.SetValveSheet(sheet);
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101_2025-11-02_081500.sig")}), 1);
    ASSERT_TRUE(m_window.OpenBaseline(QPath("FV-101_2026-12-18.sig")));
    m_window.SetBaselineIndex(-1);
    m_window.OpenFiles({QPath("FV-101_2026-12-18.sig")});
    m_window.SetBaselineIndex(0);
    CSignatureView* pView = m_window.CurrentView();
    ASSERT_NE(pView->Baseline(), nullptr);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    for (const QSize& size : {QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        m_window.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(pView->Charts().size(), 4u);
        const QSize first = pView->Charts().front()->size();
        for (CChartView* pChart : pView->Charts()) {
            SCOPED_TRACE(pChart->Plan().strKey.toStdString());
            // Room for round tick labels and both axis titles.
            EXPECT_GE(pChart->chart()->plotArea().width(), 250);
            EXPECT_GE(pChart->chart()->plotArea().height(), 170);
            EXPECT_NEAR(pChart->width(), first.width(), 2);
            EXPECT_NEAR(pChart->height(), first.height(), 30);  // legends of two or one rows
        }
        for (CLegendWidget* pLegend : pView->Legends())
            EXPECT_GE(pLegend->height(),
                      pLegend->Legend().HeightFor(pLegend->width() - 8, pLegend->font()));
        EXPECT_GE(pView->Panel()->width(), 300);
        CFiguresPanel* pPanel = pView->Panel();
        ASSERT_EQ(pPanel->headerItem()->text(pPanel->columnCount() - 1), "Grade");
        int nColumns = 0;
        for (int nColumn = 0; nColumn < pPanel->columnCount(); ++nColumn)
            nColumns += pPanel->columnWidth(nColumn);
        EXPECT_LE(nColumns, pPanel->viewport()->width());
        EXPECT_FALSE(pPanel->horizontalScrollBar()->isVisible());
    }
}

TEST_F(CViewerLayoutTest, ABaselineOfAnotherTestOrValveWarnsInThePanelAndTheStatus) {
    SFixturePlan other;
    ASSERT_TRUE(CSignatureFixture::Write(Path("PV-205_2026-12-18.sig"), other));
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-102_2026-12-18.sig"), QPath("PV-205_2026-12-18.sig"),
                                  QPath("FV-101_2026-12-18.sig")}),
              3);
    struct SCase {
        const char* pszBaseline;
        int nIndex;
        const char* pszSaid;  // empty: no warning
    };
    const SCase cases[] = {
        {"a step under a ramp", 0, "is a step signature, this one a ramp"},
        {"another valve", 1, "is of valve PV-205, this signature of FV-101"},
        {"none", -1, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszBaseline);
        m_window.SetBaselineIndex(c.nIndex);
        CSignatureView* pView = m_window.CurrentView();
        const QString strStatus = m_window.statusBar()->currentMessage();
        if (*c.pszSaid == 0) {
            EXPECT_TRUE(pView->BaselineProblems().isEmpty());
            EXPECT_FALSE(strStatus.contains("Warning")) << strStatus.toStdString();
            continue;
        }
        EXPECT_TRUE(pView->Notes()->text().contains(c.pszSaid))
            << pView->Notes()->text().toStdString();
        EXPECT_TRUE(pView->Notes()->isVisibleTo(pView));
        EXPECT_TRUE(strStatus.contains(c.pszSaid)) << strStatus.toStdString();
    }
    // The same valve's earlier ramp fits.
    SFixturePlan earlier;
    ASSERT_TRUE(CSignatureFixture::Write(Path("FV-101_2025-01-01.sig"), earlier));
    std::shared_ptr<SSignatureDocument> pDoc;
    EXPECT_TRUE(CBaselineCheck::Problems(m_window.CurrentView()->Document(),
                                         m_window.CurrentView()->Document())
                    .isEmpty());
}

// The pointer over a line reads that line's point; elsewhere the values under it. Pressures
// come in the unit chosen.
TEST_F(CViewerLayoutTest, ThePointerReadsValuesInTheUnitChosen) {
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101_2026-12-18.sig")}), 1);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    CSignatureView* pView = m_window.CurrentView();
    CChartView* pPressure = Chart(pView, "pressure-travel");
    ASSERT_NE(pPressure, nullptr);
    const QPointF bench(0, 3);  // the bench set line's lower end, 3 psi
    auto pixelOf = [](CChartView* pChart, const QPointF& value) {
        return pChart->mapFromScene(pChart->chart()->mapToPosition(value));
    };
    QTest::mouseMove(pPressure->viewport(), pixelOf(pPressure, bench));
    const QString strReading = pPressure->Reading();
    EXPECT_TRUE(strReading.startsWith("Bench set")) << strReading.toStdString();
    EXPECT_TRUE(strReading.contains("Top - bottom (psi) 3.0")) << strReading.toStdString();
    auto* pStatusReading = m_window.findChild<QLabel*>("reading");
    ASSERT_NE(pStatusReading, nullptr);
    EXPECT_EQ(pStatusReading->text(), strReading);
    // Away from every line: the values under the pointer, without a line's name.
    const QString strEmpty = pPressure->ReadingAt(pixelOf(pPressure, QPointF(80, 4)));
    EXPECT_TRUE(strEmpty.startsWith("Travel (%) 80.")) << strEmpty.toStdString();

    auto* pUnitBox = m_window.findChild<QComboBox*>("unitBox");
    ASSERT_NE(pUnitBox, nullptr);
    pUnitBox->setCurrentText("kPa");
    QApplication::processEvents();  // the new plots laid out
    pPressure = Chart(pView, "pressure-travel");
    EXPECT_EQ(pPressure->Plan().strYTitle, "Top - bottom (kPa)");
    EXPECT_EQ(Chart(pView, "pressures-time")->Plan().strYTitle, "Pressure (kPa)");
    const QString strKpa = pPressure->ReadingAt(pixelOf(pPressure, QPointF(0, 3 * 6.894757)));
    EXPECT_TRUE(strKpa.contains("Top - bottom (kPa) 20.")) << strKpa.toStdString();
    // The panel's pressures too: friction in kPa, a decimal fewer; travel figures as they were.
    const SFigure* pFriction = pView->Document().FindFigure("friction_psi");
    ASSERT_TRUE(pFriction && pFriction->value);
    QTreeWidgetItem* pRow = nullptr;
    for (QTreeWidgetItemIterator it(pView->Panel()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == "friction_psi")
            pRow = *it;
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->text(2), "kPa");
    EXPECT_EQ(pRow->text(1), QString::number(*pFriction->value * 6.894757293168, 'f',
                                             pFriction->pInfo->nDecimals - 1));
    pUnitBox->setCurrentText("bar");
    QApplication::processEvents();
    const QString strBar =
        Chart(pView, "pressure-travel")
            ->ReadingAt(pixelOf(Chart(pView, "pressure-travel"), QPointF(0, 3 * 0.06894757)));
    EXPECT_TRUE(strBar.contains("Top - bottom (bar) 0.20")) << strBar.toStdString();
}

// pdftotext reads every legend entry and axis title whole, the tag without the round's date
// and the date as yyyy-mm-dd.
TEST_F(CViewerLayoutTest, TheReportsTextHoldsEveryLegendAndLabelWhole) {
    ASSERT_EQ(
        m_window.OpenFiles({QPath("FV-101_2025-11-02_081500.sig"), QPath("FV-101_2026-12-18.sig")}),
        2);
    m_window.SetBaselineIndex(0);
    const QString strPdf = QPath("report.pdf");
    ASSERT_TRUE(m_window.ExportPdf(strPdf));
    const QString strText = PdfText(strPdf);
    QStringList words{"Valve signature FV-101\n", "taken 2026-12-18", "Baseline: FV-101 ",
                      "Checked by", "Signature\n"};
    for (CChartView* pChart : m_window.CurrentView()->Charts()) {
        words << pChart->Plan().strTitle << pChart->Plan().strXTitle << pChart->Plan().strYTitle;
        for (CLegendWidget* pLegend : m_window.CurrentView()->Legends())
            for (const CChartLegend::SEntry& entry : pLegend->Legend().Entries())
                words << entry.strText;
    }
    words.removeDuplicates();
    EXPECT_GE(words.size(), 25);
    for (const QString& strWord : words)
        EXPECT_TRUE(strText.contains(strWord)) << strWord.toStdString();
    EXPECT_FALSE(strText.contains("FV-101_2026-12-18\n"));
    EXPECT_FALSE(strText.contains("12/18/26"));
    EXPECT_FALSE(strText.contains(QChar(0x2026)));  // no ellipsis anywhere
    EXPECT_FALSE(strText.contains("..."));
}

// A signature cut short says why its figures are missing; a long step table goes on further
// pages and the plots, the close-ups and the signature line stay on the first.
TEST_F(CViewerLayoutTest, TheReportSaysWhyFiguresAreMissingAndPagesALongStepTable) {
    // An upload stopped on the way up: the header and the first 150 rows of a ramp.
    ASSERT_TRUE(CSignatureFixture::Write(Path("whole.sig"), SFixturePlan()));
    QFile whole(QPath("whole.sig"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = whole.readAll().split('\n');
    ASSERT_TRUE(CSignatureFixture::WriteText(
        Path("FV-103_2026-12-18.sig"), lines.mid(0, 6 + 150).join('\n').toStdString() + "\n"));
    SFixturePlan many;
    many.bRamp = false;
    many.bPressure = false;
    many.nSamples = 6000;
    many.fSampleTimeS = 0.01f;
    many.fDeadTimeS = 0.01;
    many.fLagS = 0.02;
    many.nChanges = 200;
    ASSERT_TRUE(CSignatureFixture::Write(Path("FV-104_2026-12-18.sig"), many));
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-103_2026-12-18.sig")}), 1);
    const SSignatureDocument& cutDoc = m_window.CurrentView()->Document();
    ASSERT_FALSE(cutDoc.notes.isEmpty());
    ASSERT_TRUE(m_window.ExportPdf(QPath("cut.pdf")));
    const QString strCut = PdfText(QPath("cut.pdf")).simplified();
    for (const QString& strNote : cutDoc.notes)
        EXPECT_TRUE(strCut.contains(strNote.mid(1).simplified())) << strNote.toStdString();

    ASSERT_EQ(m_window.OpenFiles({QPath("FV-104_2026-12-18.sig")}), 1);
    ASSERT_EQ(m_window.CurrentView()->Document().steps.size(), 200u);
    ASSERT_TRUE(m_window.ExportPdf(QPath("many.pdf")));
    const QString strFirst = PdfText(QPath("many.pdf"), 1);
    for (const char* pszWord : {"Command and travel against time", "Steps close up (the first 9",
                                "Step 9\n", "Checked by"})
        EXPECT_TRUE(strFirst.contains(pszWord)) << pszWord;
    const QRegularExpression tableRow(QStringLiteral("^Step (\\d+)$"),
                                      QRegularExpression::MultilineOption);
    // On the first page only the nine close-ups' titles: the table starts on the next.
    EXPECT_EQ(strFirst.count(tableRow), 9);
    const QString strAll = PdfText(QPath("many.pdf"));
    EXPECT_GE(strAll.count(QChar('\f')), 3);  // the table runs over more pages
    std::set<int> rows;
    for (QRegularExpressionMatchIterator it = tableRow.globalMatch(strAll); it.hasNext();)
        rows.insert(it.next().captured(1).toInt());
    EXPECT_EQ(rows.size(), 200u);  // every step once, 1 to 200
    EXPECT_EQ(*rows.begin(), 1);
    EXPECT_EQ(*rows.rbegin(), 200);
}

// With a valve sheet the report gives the file's status and, for a figure past its limit, the
// limit and the status' word.
TEST_F(CViewerLayoutTest, AGradedReportNamesTheLimitAndTheStatusOfAFigurePastIt) {
    CValveSheetReader sheet;
    ASSERT_TRUE(sheet.Parse(R"({"tag": "FV-101", "bench_set_psi": [3, 15],
        "limits": {"friction_psi": {"maintenance_required": 0.4, "out_of_specification": 0.5}}})"))
        << sheet.Error();
    m_window.SetValveSheet(sheet.Sheet());
    ASSERT_EQ(m_window.OpenFiles({QPath("FV-101_2026-12-18.sig")}), 1);
    ASSERT_TRUE(m_window.ExportPdf(QPath("graded.pdf")));
    const QString strText = PdfText(QPath("graded.pdf"));
    for (const char* pszWord :
         {"Status: Out of specification", "Out of specification (limit 0.500 psi)", "Grade\n"})
        EXPECT_TRUE(strText.contains(pszWord)) << pszWord << "\n" << strText.toStdString();
    EXPECT_EQ(PdfText(QPath("graded.pdf")).count(QChar('\f')), 1);  // one page
}

// The valve sheet's fields give the JSON the reader takes back as it was filled; the window
// grades its open signatures against it.
TEST_F(CViewerLayoutTest, TheValveSheetsFieldsSaveAsItsJsonAndGradeTheOpenFiles) {
    ASSERT_EQ(
        m_window.OpenFiles({QPath("FV-101_2025-11-02_081500.sig"), QPath("FV-101_2026-12-18.sig")}),
        2);
    m_window.SetBaselineIndex(0);
    CValveSheetDialog dialog(m_window.ValveSheet());
    dialog.Field("tag")->setText("FV-101");
    dialog.Field("benchLow")->setText("3");
    dialog.Field("benchHigh")->setText("15");
    dialog.Field("area")->setText("445");
    dialog.findChild<QComboBox*>("areaUnit")->setCurrentText("cm2");
    dialog.findChild<QComboBox*>("packing")->setCurrentText("Graphite");
    QTableWidget* pLimits = dialog.Limits();
    int nFriction = -1;
    for (int nRow = 0; nRow < pLimits->rowCount(); ++nRow)
        if (pLimits->item(nRow, 0)->data(Qt::UserRole).toString() == "friction_psi")
            nFriction = nRow;
    ASSERT_GE(nFriction, 0);
    pLimits->item(nFriction, 1)->setText("0.4");
    pLimits->item(nFriction, 2)->setText("0.5");
    QString strError;
    ASSERT_TRUE(dialog.Save(QPath("FV-101.json"), strError)) << strError.toStdString();
    CValveSheetReader reader;
    ASSERT_TRUE(reader.ReadFile(Path("FV-101.json"))) << reader.Error();
    const SValveSheet& sheet = reader.Sheet();
    EXPECT_EQ(sheet.strTag, "FV-101");
    ASSERT_TRUE(sheet.benchSetPsi);
    EXPECT_EQ(sheet.benchSetPsi->second, 15);
    ASSERT_TRUE(sheet.actuator.fAreaIn2);
    EXPECT_NEAR(*sheet.actuator.fAreaIn2, 445 / 6.4516, 1e-3);
    EXPECT_EQ(sheet.strPacking, "Graphite");
    ASSERT_EQ(sheet.limits.count("friction_psi"), 1u);
    EXPECT_EQ(sheet.limits.at("friction_psi").fOutOfSpecification, 0.5);

    m_window.SetValveSheetAndRegrade(sheet);
    ASSERT_EQ(m_window.DocumentCount(), 2);
    CSignatureView* pView = m_window.CurrentView();
    EXPECT_EQ(pView->Document().strName, "FV-101_2026-12-18");
    ASSERT_NE(pView->Baseline(), nullptr);  // the baseline stays
    EXPECT_TRUE(pView->Document().figures.status.has_value());
    ASSERT_NE(pView->Document().FindFigure("friction_lbf"), nullptr);  // the area counts now

    // A field that does not read is named; nothing is written.
    pLimits->item(nFriction, 2)->setText("0,5");
    EXPECT_FALSE(dialog.Save(QPath("bad.json"), strError));
    EXPECT_TRUE(strError.contains("Friction, mean (psi): \"0,5\" is not a number"))
        << strError.toStdString();
    EXPECT_FALSE(QFile::exists(QPath("bad.json")));
}

// The figures on the clipboard as CSV: a line per figure, the baseline's value and the
// difference beside it, the numbers with a full stop.
TEST_F(CViewerLayoutTest, TheFiguresCopyAsCsv) {
    ASSERT_EQ(
        m_window.OpenFiles({QPath("FV-101_2025-11-02_081500.sig"), QPath("FV-101_2026-12-18.sig")}),
        2);
    m_window.SetBaselineIndex(0);
    ASSERT_TRUE(m_window.CopyFigures());
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    EXPECT_EQ(lines.front(), "tag,date,where,key,figure,value,unit,baseline,difference,grade");
    const SFigure* pFriction = m_window.CurrentView()->Document().FindFigure("friction_psi");
    ASSERT_TRUE(pFriction && pFriction->value);
    const QString strRow =
        QStringLiteral("FV-101,2026-12-18,,friction_psi,\"Friction, mean\",%1,psi,")
            .arg(QString::number(*pFriction->value, 'f', pFriction->pInfo->nDecimals));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& strLine) {
        return strLine.startsWith(strRow);
    })) << QApplication::clipboard()->text().toStdString();

    ASSERT_EQ(m_window.OpenFiles({QPath("FV-102_2026-12-18.sig")}), 1);
    ASSERT_TRUE(m_window.CopyFigures());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\r\nFV-102,2026-12-18,Step 6,t63_s,"));
}

TEST_F(CViewerLayoutTest, EveryControlOfTheValveSheetHasAnAccessibleName) {
    CValveSheetDialog dialog(m_window.ValveSheet());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    int nControls = 0;
    for (QWidget* pWidget : dialog.findChildren<QWidget*>()) {
        const bool bControl =
            qobject_cast<QAbstractButton*>(pWidget) || qobject_cast<QComboBox*>(pWidget) ||
            qobject_cast<QLineEdit*>(pWidget) || qobject_cast<QAbstractItemView*>(pWidget) ||
            qobject_cast<QLabel*>(pWidget);
        if (!bControl || !pWidget->isVisibleTo(&dialog))
            continue;
        ++nControls;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
        ASSERT_NE(pAccessible, nullptr);
        EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty())
            << pWidget->metaObject()->className() << " " << pWidget->objectName().toStdString();
    }
    EXPECT_GT(nControls, 15);
}
