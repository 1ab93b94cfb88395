#include "CQuietWindow.h"

#include <utility>

void CQuietWindow::Select(std::string strDeviceLine, std::string strFile) {
    m_strDeviceLine = std::move(strDeviceLine);
    m_strFile = std::move(strFile);
}

std::string CQuietWindow::PullFileName() {
    return m_strFile;
}

std::optional<std::string> CQuietWindow::SelectedDeviceLine() {
    return m_strDeviceLine;
}

void CQuietWindow::ShowStatus(bool) {}

void CQuietWindow::SetStatusText(const std::string&) {}

void CQuietWindow::ShowProgress(bool) {}

void CQuietWindow::SetProgressRange(int) {}

void CQuietWindow::SetProgressPos(int) {}

void CQuietWindow::MessageBox(const std::string& strText) {
    m_strMessage = strText;
}

bool CQuietWindow::AskOkCancel(const std::string&) {
    return true;
}

void CQuietWindow::BeginWaitCursor() {}

void CQuietWindow::EndWaitCursor() {}

std::string CQuietWindow::TakeMessage() {
    return std::exchange(m_strMessage, std::string());
}
