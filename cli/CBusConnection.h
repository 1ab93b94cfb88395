// The fieldbus session of one run of the program: connects as the dialog's Refresh does, keeps
// the device list, and closes every descriptor when it goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fieldbus/CFieldbusSession.h"
#include "platform/CPrompt.h"

struct SDeviceEntry {
    std::string strLine;  // as the dialog lists it
    std::string strTag;   // the record's tag
    std::string strId;
    unsigned nNode;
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
    // The first device whose line gives this tag to the upload, or none.
    std::optional<SDeviceEntry> Find(const std::string& strTag) const;

    CFieldbusSession& Session() { return m_session; }

private:
    CFieldbusSession m_session;
    std::vector<SDeviceEntry> m_devices;
};
