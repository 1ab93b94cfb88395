#include "CQuietWindow.h"

#include <utility>

void CQuietWindow::MessageBox(const std::string& strText) {
    m_strMessage = strText;
}

bool CQuietWindow::AskOkCancel(const std::string&) {
    return true;
}

std::string CQuietWindow::TakeMessage() {
    return std::exchange(m_strMessage, std::string());
}
