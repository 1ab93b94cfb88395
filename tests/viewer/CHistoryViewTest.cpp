// The valve history in the viewer, from a real SQLite store filled by the history's importer:
// the trends with their limits, a point that opens its signature over the as-found one, and the
// record's words in the report.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "CSignatureFixture.h"
#include "history/CHistoryImporter.h"
#include "history/CHistoryStore.h"
#include "viewer/CChartView.h"
#include "viewer/CHistoryView.h"
#include "viewer/CLegendWidget.h"
#include "viewer/CSignatureView.h"
#include "viewer/CStatusColour.h"
#include "viewer/CViewerWindow.h"

namespace {
const char g_szSheet[] =
    R"({"tag": "FV-101", "limits": {"friction_psi": {"maintenance_required": 0.8,
        "out_of_specification": 1.0}}})";

class CHistoryViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_strUrl = QStringLiteral("sqlite:") + m_folder.filePath("history.sqlite");
        std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(m_strUrl.toStdString());
        // Three years of one valve, friction rising; as found, as left, as found.
        struct SYear {
            int nYear;
            double fFriction;
            const char* pszAs;
            const char* pszWorkOrder;
        };
        const SYear years[] = {{2024, 0.4, "as-found", "WO-5"},
                               {2025, 0.6, "as-left", "WO-6"},
                               {2026, 0.9, "as-found", "WO-7"}};
        for (const SYear& year : years) {
            SFixturePlan plan;
            plan.fFrictionPsi = year.fFriction;
            plan.nYear = year.nYear;
            plan.nMonth = 6;
            plan.nDay = 1;
            const std::string strPath =
                m_folder.filePath(QStringLiteral("FV-101_%1-06-01.sig").arg(year.nYear))
                    .toStdString();
            ASSERT_TRUE(CSignatureFixture::Write(strPath, plan));
            SImportOptions options;
            options.strAs = year.pszAs;
            options.strTechnician = "A. Virtanen";
            options.strWorkOrder = year.pszWorkOrder;
            options.strNote = "packing checked, " + std::to_string(year.nYear);
            options.strValveSheet = g_szSheet;
            const SImportResult result = CHistoryImporter(*pStore, options).ImportFile(strPath);
            ASSERT_EQ(result.eOutcome, EImportOutcome::Added) << result.strMessage;
            m_ids.push_back(result.nId);
        }
        m_window.SetErrorSink([this](const QString& strText) { m_errors << strText; });
    }

    static const SSeriesPlan* Series(CChartView* pChart, const char* pszName) {
        for (const SSeriesPlan& series : pChart->Plan().series)
            if (series.strName == QLatin1String(pszName) && series.eKind != SSeriesPlan::kScatter)
                return &series;
        return nullptr;
    }

    QTemporaryDir m_folder;
    QString m_strUrl;
    std::vector<std::int64_t> m_ids;
    CViewerWindow m_window;
    QStringList m_errors;
};
}  // namespace

TEST_F(CHistoryViewTest, TrendsShowEachSignatureWithTheSheetsLimits) {
    ASSERT_TRUE(m_window.OpenHistory(m_strUrl, "FV-101")) << m_errors.join("\n").toStdString();
    CHistoryView* pHistory = m_window.History();
    ASSERT_NE(pHistory, nullptr);
    EXPECT_EQ(pHistory->Tag(), "FV-101");
    ASSERT_EQ(pHistory->Charts().size(), 4u);
    CChartView* pFriction = pHistory->Charts().front();
    const SSeriesPlan* pValues = Series(pFriction, "Friction, mean");
    ASSERT_NE(pValues, nullptr);
    ASSERT_EQ(pValues->points.size(), 3);
    EXPECT_NEAR(pValues->points[0].x(), 2024 + 152.0 / 366, 1e-9);  // 1 June of a leap year
    EXPECT_NEAR(pValues->points[2].y(), 0.9, 0.09);
    EXPECT_LT(pValues->points[0].y(), pValues->points[1].y());
    const SSeriesPlan* pLimit = Series(pFriction, "Out-of-specification limit");
    ASSERT_NE(pLimit, nullptr);
    EXPECT_EQ(pLimit->points.front().y(), 1.0);
    ASSERT_NE(Series(pFriction, "Maintenance limit"), nullptr);
    // The list: one row each, with who took it and why.
    ASSERT_EQ(pHistory->List()->topLevelItemCount(), 3);
    const QTreeWidgetItem* pLast = pHistory->List()->topLevelItem(2);
    EXPECT_EQ(pLast->text(0), "2026-06-01");
    EXPECT_EQ(pLast->text(2), "as-found");
    EXPECT_EQ(pLast->text(5), "WO-7");
    // Each graded against the sheet kept with it: the analysis' word in its status' colour.
    const char* const statuses[] = {"OK", "OK", "Maintenance required"};
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem* pRow = pHistory->List()->topLevelItem(i);
        EXPECT_EQ(pRow->text(3), statuses[i]) << i;
        EXPECT_EQ(
            pRow->foreground(3).color(),
            CStatusColour::Text(i < 2 ? EGradeStatus::Ok : EGradeStatus::MaintenanceRequired));
    }
}

// A record whose figures no limit applies to (a step signature whose command never steps) says
// so in the Status column rather than leaving it blank.
TEST_F(CHistoryViewTest, ARecordGradedOnNothingSaysSo) {
    std::string strRows =
        "Pelto 7200 step signature\r\n1.0\r\n06/01/26\r\n0.0\r\nKestrio\r\n"
        "\"Time\",\"Command\",\"Position\"\r\n";
    for (int i = 0; i < 40; ++i)
        strRows += std::to_string(i) + ".00,40.000,40.000\r\n";
    const std::string strPath = m_folder.filePath("FV-201_2026-06-01.sig").toStdString();
    ASSERT_TRUE(CSignatureFixture::WriteText(strPath, strRows));
    {
        std::unique_ptr<CHistoryStore> pStore = CHistoryStore::Open(m_strUrl.toStdString());
        SImportOptions options;
        options.strValveSheet = g_szSheet;
        const SImportResult result = CHistoryImporter(*pStore, options).ImportFile(strPath);
        ASSERT_EQ(result.eOutcome, EImportOutcome::Added) << result.strMessage;
    }
    ASSERT_TRUE(m_window.OpenHistory(m_strUrl, "FV-201")) << m_errors.join("\n").toStdString();
    const QTreeWidget* pList = m_window.History()->List();
    ASSERT_EQ(pList->topLevelItemCount(), 1);
    EXPECT_EQ(pList->topLevelItem(0)->text(3), "not graded");
    EXPECT_FALSE(pList->topLevelItem(0)->toolTip(3).isEmpty());
}

// A click on the last friction point opens that signature, with the valve's as-found of an
// earlier year proposed as its baseline, and the report carries the record's words.
TEST_F(CHistoryViewTest, APointOpensItsSignatureOverAnEarlierOneAndTheReportNamesTheRecord) {
    ASSERT_TRUE(m_window.OpenHistory(m_strUrl));
    CHistoryView* pHistory = m_window.History();
    pHistory->window()->resize(1280, 800);
    pHistory->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pHistory->window()));
    CChartView* pFriction = pHistory->Charts().front();
    const QPointF last = Series(pFriction, "Friction, mean")->points[2];
    const QPoint pixel = pFriction->mapFromScene(pFriction->chart()->mapToPosition(last));
    QTest::mouseClick(pFriction->viewport(), Qt::LeftButton, {}, pixel);
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
    CSignatureView* pView = m_window.CurrentView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->Document().history.nId, m_ids[2]);
    EXPECT_EQ(pView->Document().strTag, "FV-101");
    ASSERT_NE(pView->Baseline(), nullptr);
    EXPECT_EQ(pView->Baseline()->history.nId, m_ids[0]);  // the as-found before it, not 2025's
    EXPECT_TRUE(pView->BaselineProblems().isEmpty());
    // Graded against the sheet that was in force when it was taken: friction past 0.8 psi.
    const SFigure* pFigure = pView->Document().FindFigure("friction_psi");
    ASSERT_TRUE(pFigure && pFigure->grade);
    EXPECT_NE(pFigure->grade->eStatus, EGradeStatus::Ok);

    // Another baseline picked from the history: the year before.
    pHistory->SelectRecord(m_ids[2]);
    pHistory->BaselineBox()->setCurrentIndex(
        pHistory->BaselineBox()->findData(QVariant::fromValue<qint64>(m_ids[1])));
    pHistory->OpenSelected();
    EXPECT_EQ(m_window.CurrentView()->Baseline()->history.nId, m_ids[1]);

    const QString strPdf = m_folder.filePath("history.pdf");
    ASSERT_TRUE(m_window.ExportPdf(strPdf));
    QProcess process;
    process.start("pdftotext", {strPdf, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString strText = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* pszWord :
         {"Valve signature FV-101\n", "as found", "technician A. Virtanen", "work order WO-7",
          "Note: packing checked, 2026", "taken 2026-06-01", "Baseline: FV-101"})
        EXPECT_TRUE(strText.contains(pszWord)) << pszWord << "\n" << strText.toStdString();
}

TEST_F(CHistoryViewTest, AStoreThatCannotBeOpenedSaysSo) {
    EXPECT_FALSE(m_window.OpenHistory("sqlite:" + m_folder.filePath("no/such/folder/h.sqlite")));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains("cannot be opened")) << m_errors.front().toStdString();
    EXPECT_EQ(m_window.History(), nullptr);
    EXPECT_FALSE(m_window.OpenRecord(12345));
    EXPECT_EQ(m_errors.size(), 2);
}

TEST_F(CHistoryViewTest, EveryControlOfTheHistoryWindowHasAnAccessibleName) {
    ASSERT_TRUE(m_window.OpenHistory(m_strUrl));
    QWidget* pWindow = m_window.History()->window();
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow));
    int nControls = 0;
    for (QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        const bool bControl =
            qobject_cast<QAbstractButton*>(pWidget) || qobject_cast<QComboBox*>(pWidget) ||
            qobject_cast<QAbstractItemView*>(pWidget) || qobject_cast<QChartView*>(pWidget) ||
            qobject_cast<QLabel*>(pWidget) || qobject_cast<CLegendWidget*>(pWidget);
        if (!bControl || !pWidget->isVisibleTo(pWindow))
            continue;
        ++nControls;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
        ASSERT_NE(pAccessible, nullptr);
        EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty())
            << pWidget->metaObject()->className() << " " << pWidget->objectName().toStdString();
    }
    EXPECT_GT(nControls, 12);  // the valve, the list, the baseline, the button, 4 plots, legends
}
