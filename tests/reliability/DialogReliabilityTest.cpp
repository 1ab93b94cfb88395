// The main dialog under bad output paths and failing Refresh calls: clear messages, the wait
// cursor gone, and the next try from the same dialog works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BadPaths.h"
#include "CTestClock.h"
#include "ConnectSteps.h"
#include "HostileBuses.h"
#include "OddValues.h"
#include "ReliabilityTestSupport.h"
#include "UploadTestSupport.h"
#include "app/CDeviceListBox.h"
#include "app/CPromptSeam.h"
#include "app/CSignatureUploadDlg.h"

namespace {

constexpr int DEFAULT_BUS_DEVICES = 5;
const char* const DEVICE_LINE_START = "FV-102 [";  // a complete step signature of 300 samples

// Records every box and question and answers OK, as a user who wants the upload.
class COkSeam : public CPromptSeam {
public:
    void ShowMessage(QWidget*, const QString& strText) override {
        m_shown.push_back(strText.toStdString());
    }
    bool AskOkCancel(QWidget*, const QString& strText) override {
        m_questions.push_back(strText.toStdString());
        return true;
    }
    std::optional<QString> ChooseFile(QWidget*) override { return std::nullopt; }

    std::vector<std::string> m_shown;  // message boxes only
    std::vector<std::string> m_questions;
};

class CDialogReliabilityTest : public ::testing::Test {
protected:
    CDialogReliabilityTest() {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        m_pDlg = std::make_unique<CSignatureUploadDlg>(nullptr, &m_seam, &TestClock());
    }
    ~CDialogReliabilityTest() override {
        m_pDlg.reset();
        nifsimClearFaults();
        nifsimEnableCallLog(false);
    }

    void ShowActive() {
        m_pDlg->show();
        m_pDlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    }

    template <typename T>
    T* Control(const char* pszName) {
        T* pControl = m_pDlg->findChild<T*>(QString::fromLatin1(pszName));
        EXPECT_NE(pControl, nullptr) << pszName;
        return pControl;
    }

    int ListedLines() { return Control<CDeviceListBox>("IDC_DEVICE_LIST")->count(); }

    void Click(const char* pszButton) {
        QTest::mouseClick(Control<QPushButton>(pszButton), Qt::LeftButton);
    }

    // Selects the device, types the path and presses Upload.
    void UploadTo(const std::string& strPath) {
        CDeviceListBox* pList = Control<CDeviceListBox>("IDC_DEVICE_LIST");
        const QList<QListWidgetItem*> items =
            pList->findItems(QString::fromLatin1(DEVICE_LINE_START), Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        pList->setCurrentItem(items.front());
        Control<QLineEdit>("IDC_FILENAME")->setText(QString::fromStdString(strPath));
        m_seam.m_shown.clear();
        Click("IDC_UPLOAD");
    }

    static bool WaitCursorShown() { return QApplication::overrideCursor() != nullptr; }

    COkSeam m_seam;
    std::unique_ptr<CSignatureUploadDlg> m_pDlg;
};

class CDialogBadPathTest : public CDialogReliabilityTest,
                           public ::testing::WithParamInterface<SBadPath> {};

TEST_P(CDialogBadPathTest, ClearMessageThenTheNextUploadSucceeds) {
    const SBadPath& c = GetParam();
    const std::string strGood = FreshPath("good.sig");
    const std::filesystem::path folder = std::filesystem::path(strGood).parent_path();
    ShowActive();

    UploadTo(BadPathFor(c.ePath, folder));

    EXPECT_EQ(m_seam.m_shown, std::vector<std::string>{c.pszMessage});
    QLabel* pStatus = Control<QLabel>("IDC_STATUS");
    EXPECT_EQ(pStatus->isVisible(), c.bStatusVisible);
    EXPECT_EQ(pStatus->text().toStdString(), c.pszStatus);
    EXPECT_FALSE(Control<QProgressBar>("IDC_PROGRESS")->isVisible());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_TRUE(m_pDlg->isVisible());
    EXPECT_TRUE(Control<QPushButton>("IDC_UPLOAD")->isEnabled());
    if (c.ePath == EBadPath::Locked) {
        EXPECT_EQ(FileBytes((folder / "locked.sig").string()), LOCKED_BYTES);
    }

    UploadTo(strGood);

    EXPECT_TRUE(m_seam.m_shown.empty());
    EXPECT_EQ(pStatus->text().toStdString(), "Upload Complete.");
    EXPECT_FALSE(WaitCursorShown());
    const std::optional<std::string> file = FileBytes(strGood);
    ASSERT_TRUE(file.has_value());
    ExpectHeaderAndWholeRows(CrlfLines(*file), 300);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CDialogBadPathTest, ::testing::ValuesIn(BAD_PATHS),
                         [](const ::testing::TestParamInfo<SBadPath>& info) {
                             return std::string(info.param.pszName);
                         });

// The line the user picks is the device uploaded, whatever its tag holds, also where its text
// reads as another device's line.
class CDialogHostileBusTest : public CDialogReliabilityTest,
                              public ::testing::WithParamInterface<SHostileBus> {};

TEST_P(CDialogHostileBusTest, TheChosenLinesOwnDeviceIsUploaded) {
    const SHostileBus& bus = GetParam();
    ASSERT_EQ(nifsimLoadBus(HostileBusJson(bus).c_str()), 0);
    ShowActive();
    Click("IDC_REFRESH");
    CDeviceListBox* pList = Control<CDeviceListBox>("IDC_DEVICE_LIST");
    ASSERT_EQ(pList->count(), static_cast<int>(bus.devices.size()));
    const std::string strFile = FreshPath("hostile.sig");
    pList->setCurrentRow(bus.nChosen);
    Control<QLineEdit>("IDC_FILENAME")->setText(QString::fromStdString(strFile));
    m_seam.m_shown.clear();
    Click("IDC_UPLOAD");

    EXPECT_TRUE(m_seam.m_shown.empty()) << m_seam.m_shown.front();
    EXPECT_EQ(Control<QLabel>("IDC_STATUS")->text().toStdString(), "Upload Complete.");
    const std::optional<std::string> file = FileBytes(strFile);
    ASSERT_TRUE(file.has_value());
    ExpectHeaderAndWholeRows(CrlfLines(*file), bus.devices[bus.nChosen].nSamples);
}

INSTANTIATE_TEST_SUITE_P(Buses, CDialogHostileBusTest,
                         ::testing::ValuesIn(HostileBusesWhere(EHostileChoice::Uploads)),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Values that are not finite numbers are written as given, and a box says so before the dialog
// shows "Upload Complete.".
class CDialogOddValuesTest : public CDialogReliabilityTest,
                             public ::testing::WithParamInterface<SOddValues> {};

TEST_P(CDialogOddValuesTest, WarnedOfBeforeUploadComplete) {
    const SOddValues& c = GetParam();
    ASSERT_EQ(nifsimLoadBus(OddValuesBusJson(c).c_str()), 0);
    ShowActive();
    Click("IDC_REFRESH");
    AnswerWithOddValues(c);
    const std::string strFile = FreshPath("odd.sig");
    Control<CDeviceListBox>("IDC_DEVICE_LIST")->setCurrentRow(0);
    Control<QLineEdit>("IDC_FILENAME")->setText(QString::fromStdString(strFile));
    m_seam.m_shown.clear();
    Click("IDC_UPLOAD");

    const std::vector<std::string> expected =
        c.pszWarning != nullptr ? std::vector<std::string>{std::string("Warning: ") + c.pszWarning +
                                                           ". The file holds the values as the "
                                                           "device gave them."}
                                : std::vector<std::string>{};
    EXPECT_EQ(m_seam.m_shown, expected);
    EXPECT_EQ(Control<QLabel>("IDC_STATUS")->text().toStdString(), "Upload Complete.");
    EXPECT_NE(FileBytes(strFile).value_or("").find(c.pszInFile), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Values, CDialogOddValuesTest, ::testing::ValuesIn(OddValueCases()),
                         [](const auto& info) { return std::string(info.param.pszName); });

// What a Refresh click ends with when one of its calls fails.
struct SRefreshOutcome {
    std::vector<std::string> shown;
    int nLines;
    unsigned nOpen;
    unsigned nKept;  // refused closes still open, after the next Refresh too
};

// The click closes the VFD, the device, the link and the session an upload left open, then
// connects. A refused close keeps its descriptor unless closing its parent next takes it along,
// which leaves only the session's. A failed step of Connect names itself, then the dialog says
// "Refresh error", and only what the steps before it opened is open.
SRefreshOutcome ExpectedRefresh(const SLoggedCall& call) {
    if (call.strEntry == "nifClose") {
        const unsigned nKept = call.nOrdinal == 4 ? 1 : 0;
        return {{}, DEFAULT_BUS_DEVICES, 2 + nKept, nKept};
    }
    for (const SConnectStep& step : CONNECT_STEPS) {
        if (call.strEntry == step.pszEntry) {
            return {{step.pszMessage, "Refresh error"}, 0, step.nOpenBefore, 0};
        }
    }
    ADD_FAILURE() << "unexpected call " << Describe(call);
    return {};
}

class CDialogRefreshSweepTest : public CDialogReliabilityTest {
protected:
    // A dialog on a fresh bus after one upload, so Refresh has all four descriptors to close.
    void Reopen() {
        m_pDlg.reset();
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        m_pDlg = std::make_unique<CSignatureUploadDlg>(nullptr, &m_seam, &TestClock());
        ShowActive();
        UploadTo(FreshPath("before-refresh.sig"));
        ASSERT_EQ(Control<QLabel>("IDC_STATUS")->text().toStdString(), "Upload Complete.");
        m_seam.m_shown.clear();
    }
};

TEST_F(CDialogRefreshSweepTest, EachFailingCallEndsAsExpectedAndTheNextRefreshRecovers) {
    Reopen();
    nifsimResetCounters();
    nifsimEnableCallLog(true);
    Click("IDC_REFRESH");
    const std::vector<SLoggedCall> calls = LoggedCalls();
    nifsimEnableCallLog(false);
    ASSERT_EQ(calls.size(), 8u);
    ASSERT_TRUE(m_seam.m_shown.empty());

    for (std::size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE("call " + std::to_string(k) + " fails: " + Describe(calls[k - 1]));
        const SRefreshOutcome expected = ExpectedRefresh(calls[k - 1]);
        Reopen();
        nifsimResetCounters();
        nifsimFailCallNumber(k, FAULT);

        Click("IDC_REFRESH");

        EXPECT_EQ(m_seam.m_shown, expected.shown);
        EXPECT_EQ(ListedLines(), expected.nLines);
        EXPECT_EQ(nifsimOpenDescriptors(), expected.nOpen);
        EXPECT_FALSE(WaitCursorShown());

        m_seam.m_shown.clear();
        Click("IDC_REFRESH");
        EXPECT_TRUE(m_seam.m_shown.empty());
        EXPECT_EQ(ListedLines(), DEFAULT_BUS_DEVICES);
        EXPECT_EQ(nifsimOpenDescriptors(), 2 + expected.nKept);
    }
}

}  // namespace
