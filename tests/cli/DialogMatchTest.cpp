// nemra-cli against the real dialog on the offscreen platform: for the same device and the same
// library failures, the same file byte for byte, the same messages and questions in the same
// order, and the dialog's last status line as the program's last line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CTestClock.h"
#include "CTestConsole.h"
#include "UploadTestSupport.h"
#include "app/CDeviceListBox.h"
#include "app/CPromptSeam.h"
#include "app/CSignatureUploadDlg.h"
#include "simulator/nifsim.h"

namespace {

// Records every box and question in order and answers OK.
class CRecordingSeam : public CPromptSeam {
public:
    void ShowMessage(QWidget*, const QString& strText) override {
        m_shown.push_back(strText.toStdString() + "\n");
    }
    bool AskOkCancel(QWidget*, const QString& strText) override {
        m_shown.push_back(strText.toStdString() + " [y/N] y (--yes)\n");
        return true;
    }
    std::optional<QString> ChooseFile(QWidget*) override { return std::nullopt; }

    std::vector<std::string> m_shown;
};

struct SFault {
    const char* pszName;
    const char* pszEntry;  // null: none
    unsigned nCount;
    const char* pszObject;
};

const SFault FAULTS[] = {
    {"NoFault", nullptr, 0, nullptr},
    {"VfdListNeverComes", "nifGetVFDList", 3, nullptr},
    {"SigCounterUnreadable", "nifReadObject", 2, "SIG_FV101.SIG_COUNTER"},
    {"SigDataUnreadable", "nifReadObject", 1, "SIG_FV101.SIG_DATA"},
};

void PrintTo(const SFault& fault, std::ostream* pOut) {
    *pOut << fault.pszName;
}

void Arm(const SFault& fault) {
    if (fault.pszEntry != nullptr) {
        nifsimFailNext(fault.pszEntry, fault.nCount, 0x7E57, fault.pszObject);
    }
}

class CDialogMatchTest : public ::testing::TestWithParam<SFault> {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
    }
    void TearDown() override { nifsimClearFaults(); }
};

TEST_P(CDialogMatchTest, SameFileMessagesAndLastLineAsTheDialog) {
    const std::string strDialogFile = FreshPath("dialog.sig");
    const std::string strCliFile = FreshPath("cli.sig");
    CRecordingSeam seam;
    std::string strDialogStatus;
    bool bStatusShown = false;
    {
        CSignatureUploadDlg dlg(nullptr, &seam, &TestClock());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* pList = dlg.findChild<CDeviceListBox*>(QStringLiteral("IDC_DEVICE_LIST"));
        const QList<QListWidgetItem*> items =
            pList->findItems(QStringLiteral("FV-101 ["), Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        pList->setCurrentItem(items.front());
        dlg.findChild<QLineEdit*>(QStringLiteral("IDC_FILENAME"))
            ->setText(QString::fromStdString(strDialogFile));
        ASSERT_TRUE(seam.m_shown.empty());
        Arm(GetParam());
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("IDC_UPLOAD")),
                          Qt::LeftButton);
        const QLabel* pStatus = dlg.findChild<QLabel*>(QStringLiteral("IDC_STATUS"));
        strDialogStatus = pStatus->text().toStdString();
        bStatusShown = pStatus->isVisible();
    }
    nifsimClearFaults();
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    Arm(GetParam());
    CTestConsole console;

    RunCli({"upload", "FV-101", strCliFile, "--yes"}, console);

    ASSERT_FALSE(seam.m_shown.empty()) << "the dialog showed nothing";
    if (GetParam().pszEntry == nullptr) {
        ASSERT_TRUE(FileBytes(strDialogFile).has_value());
    }
    EXPECT_EQ(FileBytes(strCliFile), FileBytes(strDialogFile));
    std::string strShown;
    for (const std::string& strText : seam.m_shown) {
        strShown += strText;
    }
    EXPECT_EQ(console.ErrText(), strShown);
    const bool bFileWritten = FileBytes(strDialogFile).has_value();
    EXPECT_EQ(console.OutText(), bFileWritten ? strDialogStatus + "\n" : "");
    if (bFileWritten) {
        EXPECT_TRUE(bStatusShown);
    }
}

INSTANTIATE_TEST_SUITE_P(FV101, CDialogMatchTest, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<SFault>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
