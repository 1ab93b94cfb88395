#include "app/CSignatureUploadApp.h"

#include "app/CSignatureUploadDlg.h"

CSignatureUploadApp theApp;

bool CSignatureUploadApp::InitInstance() {
    CSignatureUploadDlg dlg;
    m_pMainWnd = &dlg;
    dlg.exec();  // the result does not matter: the program ends either way
    m_pMainWnd = nullptr;
    return false;
}
