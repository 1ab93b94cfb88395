#include "win32/CSignatureUploadApp.h"

#include <windows.h>

#include <commctrl.h>

#include "win32/CSignatureUploadDlg.h"

CSignatureUploadApp theApp;

bool CSignatureUploadApp::InitInstance() {
    // The progress bar's window class, and the system's look for the dialog's controls.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    CSignatureUploadDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();  // the result does not matter: the program ends either way
    m_pMainWnd = nullptr;
    return false;
}
