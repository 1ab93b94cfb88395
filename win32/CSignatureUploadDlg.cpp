#include "win32/CSignatureUploadDlg.h"

#include <commctrl.h>

#include "platform/CSystemClock.h"
#include "shell/resource.h"
#include "upload/CRefreshCommand.h"
#include "upload/CUploadCommand.h"
#include "win32/CAboutDlg.h"

namespace {

HINSTANCE Instance() {
    return ::GetModuleHandleA(nullptr);
}

std::string LoadResourceString(UINT nId) {
    char szText[256] = "";
    const int nLength = ::LoadStringA(Instance(), nId, szText, sizeof(szText));
    return std::string(szText, nLength > 0 ? static_cast<std::size_t>(nLength) : 0);
}

std::string WindowText(HWND hWnd) {
    std::string strText(static_cast<std::size_t>(::GetWindowTextLengthA(hWnd)) + 1, '\0');
    strText.resize(static_cast<std::size_t>(
        ::GetWindowTextA(hWnd, strText.data(), static_cast<int>(strText.size()))));
    return strText;
}

}  // namespace

CSignatureUploadDlg::CSignatureUploadDlg(HWND hParent, CPromptSeam* pSeam, const CClock* pClock)
    : m_clock(pClock == nullptr ? CSystemClock::Instance() : *pClock),
      m_session(*this),
      m_hIcon(::LoadIconA(Instance(), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      m_hParent(hParent),
      m_pOwnSeam(pSeam == nullptr ? std::make_unique<CPromptSeam>() : nullptr),
      m_pSeam(pSeam == nullptr ? m_pOwnSeam.get() : pSeam),
      m_statusPainter(m_clock),
      m_progressPainter(m_clock) {}

CSignatureUploadDlg::~CSignatureUploadDlg() {
    if (m_bModeless && m_hWnd != nullptr) {
        ::DestroyWindow(m_hWnd);
    }
}

INT_PTR CSignatureUploadDlg::DoModal() {
    m_bModeless = false;
    return ::DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_MAIN_DIALOG), m_hParent, DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

bool CSignatureUploadDlg::Create() {
    m_bModeless = true;
    return ::CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_MAIN_DIALOG), m_hParent,
                                DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK CSignatureUploadDlg::DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam,
                                                 LPARAM lParam) {
    if (nMessage == WM_INITDIALOG) {
        auto* pDlg = reinterpret_cast<CSignatureUploadDlg*>(lParam);
        ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
        pDlg->m_hWnd = hWnd;
        return pDlg->OnInitDialog();
    }
    auto* pDlg = reinterpret_cast<CSignatureUploadDlg*>(::GetWindowLongPtrA(hWnd, DWLP_USER));
    if (pDlg == nullptr) {
        return FALSE;
    }
    const INT_PTR nResult = pDlg->OnMessage(nMessage, wParam, lParam);
    if (nMessage == WM_NCDESTROY) {
        pDlg->m_hWnd = nullptr;
    }
    return nResult;
}

INT_PTR CSignatureUploadDlg::OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
    switch (nMessage) {
        case WM_SYSCOMMAND:
            return OnSysCommand(static_cast<UINT>(wParam), lParam);
        case WM_PAINT:
            return OnPaint();
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
        case WM_COMMAND:
            return HIWORD(wParam) == BN_CLICKED && OnCommand(LOWORD(wParam));
        case WM_SETCURSOR:
            if (m_nWaitDepth > 0) {
                ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
                ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

bool CSignatureUploadDlg::OnCommand(int nId) {
    switch (nId) {
        case IDC_BROWSE:
            OnBrowse();
            return true;
        case IDC_REFRESH:
            OnRefresh();
            return true;
        case IDC_UPLOAD:
            OnUpload();
            return true;
        case IDCANCEL:
            OnCancel();
            return true;
        default:
            return false;
    }
}

BOOL CSignatureUploadDlg::OnInitDialog() {
    m_progress = Item(IDC_PROGRESS);
    m_deviceList.Attach(Item(IDC_DEVICE_LIST));
    m_statusPainter.Attach(Item(IDC_STATUS));
    m_progressPainter.Attach(m_progress);
    DoDataExchange(false);

    const std::string strAboutMenu = LoadResourceString(IDS_ABOUTBOX);
    HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (hSysMenu != nullptr && !strAboutMenu.empty()) {
        ::AppendMenuA(hSysMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(hSysMenu, MF_STRING, IDM_ABOUTBOX, strAboutMenu.c_str());
    }

    ::SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    ::ShowWindow(Item(IDC_STATUS), SW_HIDE);
    ::ShowWindow(m_progress, SW_HIDE);

    OnRefresh();
    return TRUE;
}

void CSignatureUploadDlg::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strFile = WindowText(Item(IDC_FILENAME));
    } else {
        ::SetWindowTextA(Item(IDC_FILENAME), m_strFile.c_str());
    }
}

void CSignatureUploadDlg::OnRefresh() {
    CRefreshCommand(m_session, *this).Run(m_deviceList, [this] { DoDataExchange(false); });
}

void CSignatureUploadDlg::OnBrowse() {
    const std::optional<std::string> strChosen = m_pSeam->ChooseFile(m_hWnd);
    if (!strChosen) {
        return;
    }
    m_strFile = *strChosen;
    DoDataExchange(false);
}

void CSignatureUploadDlg::OnUpload() {
    CUploadCommand(m_session, *this, m_clock).Run(PullRequest());
    FlushPaints();
}

SUploadRequest CSignatureUploadDlg::PullRequest() {
    DoDataExchange(true);
    SUploadRequest request;
    request.strFile = m_strFile;
    request.deviceLine = m_deviceList.SelectedLine();
    request.nDeviceIndex = m_deviceList.SelectedRow();
    return request;
}

bool CSignatureUploadDlg::OnSysCommand(UINT nId, LPARAM /*lParam*/) {
    if ((nId & 0xFFF0) != IDM_ABOUTBOX) {
        return false;
    }
    CAboutDlg dlgAbout(m_hWnd);
    dlgAbout.DoModal();
    return true;
}

void CSignatureUploadDlg::OnCancel() {
    m_nResult = IDCANCEL;
    ::EndDialog(m_hWnd, IDCANCEL);
}

POINT CSignatureUploadDlg::IconOrigin(SIZE client, SIZE icon) {
    return POINT{(client.cx - icon.cx + 1) / 2, (client.cy - icon.cy + 1) / 2};
}

bool CSignatureUploadDlg::OnPaint() {
    if (!::IsIconic(m_hWnd)) {
        return false;
    }
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    ::SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const POINT origin =
        IconOrigin(SIZE{rcClient.right - rcClient.left, rcClient.bottom - rcClient.top},
                   SIZE{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)});
    ::DrawIcon(hDC, origin.x, origin.y, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
    return true;
}

void CSignatureUploadDlg::MessageBox(const std::string& strText) {
    FlushPaints();
    m_pSeam->ShowMessage(m_hWnd, strText);
    RepaintUncovered();
}

bool CSignatureUploadDlg::AskOkCancel(const std::string& strText) {
    FlushPaints();
    const bool bOk = m_pSeam->AskOkCancel(m_hWnd, strText);
    RepaintUncovered();
    return bOk;
}

// The command that asked usually goes on without taking messages; without a compositor what
// the closed box covered would stay unpainted until the command ends.
void CSignatureUploadDlg::RepaintUncovered() {
    if (m_hWnd != nullptr) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void CSignatureUploadDlg::BeginWaitCursor() {
    ++m_nWaitDepth;
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

void CSignatureUploadDlg::EndWaitCursor() {
    if (m_nWaitDepth > 0 && --m_nWaitDepth == 0) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    }
}

// The upload runs without taking messages, so the two controls that follow it are painted
// here rather than by the message loop: at once, but paced, and whatever each last took is on
// screen before a box, before it is hidden and when the command returns.
void CSignatureUploadDlg::ShowStatus(bool bShow) {
    ShowNow(Item(IDC_STATUS), m_statusPainter, bShow);
}

void CSignatureUploadDlg::SetStatusText(const std::string& strText) {
    ::SetWindowTextA(Item(IDC_STATUS), strText.c_str());
    m_statusPainter.Changed();
}

void CSignatureUploadDlg::ShowProgress(bool bShow) {
    if (bShow && !::IsWindowVisible(m_progress)) {
        ::SendMessageA(m_progress, PBM_SETPOS, 0, 0);  // a new run starts empty
    }
    ShowNow(m_progress, m_progressPainter, bShow);
}

void CSignatureUploadDlg::SetProgressRange(int nMax) {
    ::SendMessageA(m_progress, PBM_SETRANGE32, 0, nMax);
    m_progressPainter.Changed();
}

void CSignatureUploadDlg::SetProgressPos(int nPos) {
    ::SendMessageA(m_progress, PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
    m_progressPainter.Changed();
}

void CSignatureUploadDlg::ShowNow(HWND hControl, CControlPainter& painter, bool bShow) {
    if (bShow) {
        ::ShowWindow(hControl, SW_SHOW);
        painter.Changed();
        return;
    }
    painter.Flush();  // its last state shows before it goes
    ::ShowWindow(hControl, SW_HIDE);
    ::UpdateWindow(m_hWnd);  // uncover what the control hid
}

void CSignatureUploadDlg::FlushPaints() {
    m_statusPainter.Flush();
    m_progressPainter.Flush();
}
