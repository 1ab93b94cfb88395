#include "win32/CDeviceListBox.h"

void CDeviceListBox::ResetContent() {
    ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
    m_lines.clear();
}

void CDeviceListBox::InsertLine(int nPosition, const std::string& strLine) {
    const LRESULT nItem = ::SendMessageA(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nPosition),
                                         reinterpret_cast<LPARAM>(strLine.c_str()));
    if (nItem < 0) {
        return;  // out of memory: the line is not shown, so it cannot be chosen
    }
    ::SendMessageA(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nItem),
                   static_cast<LPARAM>(m_lines.size()));
    m_lines.push_back(strLine);
}

int CDeviceListBox::SelectedRow() const {
    const LRESULT nItem = ::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    return nItem == LB_ERR ? -1 : static_cast<int>(nItem);
}

std::optional<std::string> CDeviceListBox::SelectedLine() const {
    const LRESULT nItem = ::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    if (nItem == LB_ERR) {
        return std::nullopt;
    }
    const LRESULT nLine = ::SendMessageA(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(nItem), 0);
    if (nLine < 0 || static_cast<std::size_t>(nLine) >= m_lines.size()) {
        return std::nullopt;
    }
    return m_lines[static_cast<std::size_t>(nLine)];
}
