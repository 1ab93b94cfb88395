#include "cli/CBusConnection.h"

#include <cstring>

#include "fieldbus/CDeviceListTarget.h"

namespace {

class CLineList : public CDeviceListTarget {
public:
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.insert(m_lines.begin() + nPosition, strLine);
    }
    std::vector<std::string> m_lines;
};

std::string FieldText(const char* pField, std::size_t nFieldSize) {
    return std::string(pField, strnlen(pField, nFieldSize));
}

}  // namespace

CBusConnection::CBusConnection(CPrompt& prompt) : m_session(prompt) {}

// The device and VFD an upload left open, then the link and the session, in the order the
// dialog's Refresh closes them; cleared, so the session's own closing finds nothing left.
CBusConnection::~CBusConnection() {
    const struct {
        DescriptorKind eKind;
        Descriptor& hDescriptor;
    } opened[] = {{DESCRIPTOR_VFD, m_session.m_hVfd},
                  {DESCRIPTOR_PHYSICAL_DEVICE, m_session.m_hPhysDev},
                  {DESCRIPTOR_LINK, m_session.m_hLink},
                  {DESCRIPTOR_SESSION, m_session.m_hSession}};
    for (const auto& descriptor : opened) {
        if (descriptor.hDescriptor != 0) {
            m_session.Close(descriptor.eKind);
            descriptor.hDescriptor = 0;
        }
    }
}

bool CBusConnection::Connect() {
    m_devices.clear();
    const bool bConnected = m_session.Refresh() == 0;
    CLineList list;
    m_session.FillDeviceList(list);
    for (std::size_t i = 0; i < list.m_lines.size(); ++i) {
        const DeviceRecord& record = m_session.m_devices[i];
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
