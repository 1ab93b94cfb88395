// The About box, from dialog template IDD_ABOUTBOX; it has nothing of its own to exchange.
#pragma once

#include <windows.h>

class CAboutDlg {
public:
    explicit CAboutDlg(HWND hParent) : m_hParent(hParent) {}
    INT_PTR DoModal();

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    HWND m_hParent;
};
