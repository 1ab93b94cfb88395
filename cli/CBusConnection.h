// The fieldbus session of one run of the program: connects as the dialog's Refresh does, keeps
// the device list, and closes every descriptor when it goes.
#pragma once

#include <string>
#include <vector>

#include "fieldbus/CFieldbusSession.h"
#include "platform/CPrompt.h"

struct SDeviceEntry {
    std::string strLine;  // as the dialog lists it
    std::string strTag;   // the record's tag
    std::string strId;
    unsigned nNode;
    int nIndex;  // the record's place in the session's list
};

class CBusConnection {
public:
    // prompt shows the failing Connect step's message.
    explicit CBusConnection(CPrompt& prompt);
    ~CBusConnection();
    CBusConnection(const CBusConnection&) = delete;
    CBusConnection& operator=(const CBusConnection&) = delete;

    // False when a step failed; its message has been shown.
    bool Connect();

    // In library order.
    const std::vector<SDeviceEntry>& Devices() const { return m_devices; }
    // Every device whose record has this tag, in library order.
    std::vector<SDeviceEntry> WithTag(const std::string& strTag) const;
    // The list holds as many devices as one list call can give: the bus may have more.
    bool ListFull() const;

    CFieldbusSession& Session() { return m_session; }

private:
    CFieldbusSession m_session;
    std::vector<SDeviceEntry> m_devices;
};
