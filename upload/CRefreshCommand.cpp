#include "upload/CRefreshCommand.h"

CRefreshCommand::CRefreshCommand(CFieldbusSession& session, CPrompt& prompt)
    : m_session(session), m_prompt(prompt) {}

void CRefreshCommand::Run(CDeviceListTarget& list, const std::function<void()>& pushFields) {
    list.Clear();
    m_session.CloseForRefresh();
    if (m_session.ConnectAfresh() != 0) {
        m_prompt.MessageBox("Refresh error");  // Connect has already named the failing step
    }
    pushFields();
    m_session.FillDeviceList(list);
}
