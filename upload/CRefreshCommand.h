// The dialogs' Refresh: closes whatever the session holds, connects again and lists the devices.
#pragma once

#include <functional>

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CPrompt.h"

class CRefreshCommand {
public:
    CRefreshCommand(CFieldbusSession& session, CPrompt& prompt);
    // pushFields puts the window's fields into its controls; it runs after connecting, before the
    // list is filled, also when connecting failed.
    void Run(CDeviceListTarget& list, const std::function<void()>& pushFields);

private:
    CFieldbusSession& m_session;
    CPrompt& m_prompt;
};
