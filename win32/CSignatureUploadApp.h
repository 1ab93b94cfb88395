// The application object: starts the program straight into the main dialog and ends it when
// the dialog closes.
#pragma once

class CSignatureUploadDlg;

class CSignatureUploadApp {
public:
    // Runs the main dialog modally; false, so the program ends without a message loop.
    bool InitInstance();

    CSignatureUploadDlg* m_pMainWnd = nullptr;
};

extern CSignatureUploadApp theApp;
