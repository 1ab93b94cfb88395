// The program's working window on Windows: pick a device and an output file, then upload the
// signature. Built from dialog template IDD_MAIN_DIALOG of the resource script.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "fieldbus/CFieldbusSession.h"
#include "upload/CUploadWindow.h"
#include "upload/SUploadRequest.h"
#include "win32/CControlPainter.h"
#include "win32/CDeviceListBox.h"
#include "win32/CPromptSeam.h"

class CSignatureUploadDlg : public CUploadWindow {
public:
    // pSeam answers the boxes and the chooser; none means the real ones.
    // pClock tells the time; none means the machine's clock.
    explicit CSignatureUploadDlg(HWND hParent = nullptr, CPromptSeam* pSeam = nullptr,
                                 const CClock* pClock = nullptr);
    ~CSignatureUploadDlg() override;
    CSignatureUploadDlg(const CSignatureUploadDlg&) = delete;
    CSignatureUploadDlg& operator=(const CSignatureUploadDlg&) = delete;

    // Runs the dialog until the user cancels it; returns how it ended (IDCANCEL).
    INT_PTR DoModal();
    // The same window without a modal loop of its own, for tests that drive it.
    bool Create();
    HWND GetSafeHwnd() const { return m_hWnd; }
    // How the dialog was ended, 0 while it runs.
    INT_PTR Result() const { return m_nResult; }

    // What the Upload command needs from its window.
    void MessageBox(const std::string& strText) override;
    bool AskOkCancel(const std::string& strText) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowStatus(bool bShow) override;
    void SetStatusText(const std::string& strText) override;
    void ShowProgress(bool bShow) override;
    void SetProgressRange(int nMax) override;
    void SetProgressPos(int nPos) override;

    void OnRefresh();
    void OnBrowse();
    void OnUpload();
    // True when the command was handled here.
    bool OnSysCommand(UINT nId, LPARAM lParam);
    HICON OnQueryDragIcon() const { return m_hIcon; }

    // Where OnPaint draws the icon of a minimised window.
    static POINT IconOrigin(SIZE client, SIZE icon);

protected:
    BOOL OnInitDialog();
    void DoDataExchange(bool bSaveAndValidate);
    void OnCancel();
    // True when it painted; otherwise the dialog's default painting runs.
    bool OnPaint();

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    bool OnCommand(int nId);
    SUploadRequest PullRequest();
    HWND Item(int nId) const { return ::GetDlgItem(m_hWnd, nId); }
    void ShowNow(HWND hControl, CControlPainter& painter, bool bShow);
    void FlushPaints();
    void RepaintUncovered();

    HWND m_progress = nullptr;
    CDeviceListBox m_deviceList;
    std::string m_strFile;
    const CClock& m_clock;
    CFieldbusSession m_session;
    HICON m_hIcon;

    HWND m_hParent;
    HWND m_hWnd = nullptr;
    bool m_bModeless = false;
    INT_PTR m_nResult = 0;
    int m_nWaitDepth = 0;
    std::unique_ptr<CPromptSeam> m_pOwnSeam;
    CPromptSeam* m_pSeam;
    CControlPainter m_statusPainter;
    CControlPainter m_progressPainter;
};
