// The application: starts straight into the main dialog and ends when it closes.
#pragma once

class QWidget;

class CSignatureUploadApp {
public:
    CSignatureUploadApp() = default;
    CSignatureUploadApp(const CSignatureUploadApp&) = delete;
    CSignatureUploadApp& operator=(const CSignatureUploadApp&) = delete;

    // Runs the main dialog modally. False: there is no message loop of our own to enter.
    bool InitInstance();

    QWidget* m_pMainWnd = nullptr;
};

extern CSignatureUploadApp theApp;
