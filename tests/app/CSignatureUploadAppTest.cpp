// The application runs the dialog as its main window and ends when it closes.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "ModalHelpers.h"
#include "app/CSignatureUploadApp.h"
#include "app/CSignatureUploadDlg.h"
#include "simulator/nifsim.h"

namespace {

TEST(CSignatureUploadAppTest, InitInstanceRunsTheDialogUntilEscapeAndReturnsFalse) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    bool bMainWindow = false;
    int nDevices = -1;
    WhenShown(ShownModal<CSignatureUploadDlg>, [&](QWidget* pDlg) {
        bMainWindow = theApp.m_pMainWnd == pDlg && pDlg->parentWidget() == nullptr;
        nDevices = pDlg->findChild<QListWidget*>("IDC_DEVICE_LIST")->count();
        QTest::keyClick(pDlg, Qt::Key_Escape);
    });

    EXPECT_FALSE(theApp.InitInstance());

    EXPECT_TRUE(bMainWindow);
    EXPECT_EQ(nDevices, 5);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
