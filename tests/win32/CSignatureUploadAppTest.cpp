#include "win32/CSignatureUploadApp.h"

#include <gtest/gtest.h>

#include "Win32TestSupport.h"
#include "simulator/nifsim.h"
#include "win32/CSignatureUploadDlg.h"

namespace {

TEST(CWin32AppTest, InitInstanceRunsTheDialogUntilEscapeAndReturnsFalse) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    CSignatureUploadApp app;
    bool bWasMainWindow = false;
    bool bPressed = false;
    CModalAction escape([&] {
        HWND hDlg = ThreadWindow("Pelto 7200 Signature Upload - Kestrio Valve Diagnostics");
        if (hDlg == nullptr) {
            return false;
        }
        bWasMainWindow = app.m_pMainWnd != nullptr && app.m_pMainWnd->GetSafeHwnd() == hDlg;
        // The key goes to a control of the dialog, where the modal loop takes it for Cancel.
        ::PostMessageA(::GetDlgItem(hDlg, 1002), WM_KEYDOWN, VK_ESCAPE, 0);
        bPressed = true;
        return true;
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(bPressed);
    EXPECT_TRUE(bWasMainWindow);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
