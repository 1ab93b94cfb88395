#include "cli/CBusConnection.h"

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/FieldText.h"

namespace {

class CLineList : public CDeviceListTarget {
public:
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.insert(m_lines.begin() + nPosition, strLine);
    }
    std::vector<std::string> m_lines;
};

}  // namespace

CBusConnection::CBusConnection(CPrompt& prompt) : m_session(prompt) {}

// What is open, in the order the dialog's Refresh closes them; the session's own closing then
// finds nothing left.
CBusConnection::~CBusConnection() {
    m_session.CloseOpen();
}

bool CBusConnection::Connect() {
    m_devices.clear();
    const bool bConnected = m_session.ConnectAfresh() == 0;
    CLineList list;
    m_session.FillDeviceList(list);
    const std::vector<DeviceRecord> records = m_session.Devices();
    for (std::size_t i = 0; i < list.m_lines.size(); ++i) {
        const DeviceRecord& record = records[i];
        m_devices.push_back({list.m_lines[i], FieldText(record.deviceTag, DEVICE_TAG_SIZE),
                             FieldText(record.deviceId, DEVICE_ID_SIZE), record.nodeAddress,
                             static_cast<int>(i)});
    }
    return bConnected;
}

std::vector<SDeviceEntry> CBusConnection::WithTag(const std::string& strTag) const {
    std::vector<SDeviceEntry> found;
    for (const SDeviceEntry& device : m_devices) {
        if (device.strTag == strTag) {
            found.push_back(device);
        }
    }
    return found;
}

bool CBusConnection::ListFull() const {
    return m_devices.size() >= static_cast<std::size_t>(CFieldbusSession::DEVICE_CAPACITY);
}
