#include "fieldbus/CFieldbusSession.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fieldbus/FieldText.h"
#include "platform/CWaitCursor.h"

CFieldbusSession* g_pSession = nullptr;

namespace {

std::string TwoHexDigits(std::uint8_t nValue) {
    static const char s_digits[] = "0123456789ABCDEF";
    return {s_digits[nValue >> 4], s_digits[nValue & 0x0F]};
}

// A library may report more records than the array holds; only the array's are there.
NifCount Clamped(NifCount nCount, NifCount nCapacity) {
    return std::min(nCount, nCapacity);
}

// Cleared before every list call, so a short list never shows records of an earlier one.
template <typename Record, std::size_t N>
void ClearRecords(Record (&records)[N]) {
    std::fill(std::begin(records), std::end(records), Record{});
}

template <typename Record, std::size_t N>
std::vector<Record> Listed(const Record (&records)[N], NifCount nCount) {
    return std::vector<Record>(records, records + Clamped(nCount, static_cast<NifCount>(N)));
}

}  // namespace

CFieldbusSession::CFieldbusSession(CPrompt& prompt) : m_prompt(prompt) {}

CFieldbusSession::~CFieldbusSession() {
    CloseForCancel();
}

NifStatus CFieldbusSession::OpenSession() {
    m_nStatus = nifb::nifOpenSession(nullptr, &m_hSession);
    return m_nStatus;
}

NifStatus CFieldbusSession::GetInterfaceList() {
    ClearRecords(m_interfaces);
    m_nInterfaces = INTERFACE_CAPACITY;
    m_nStatus = nifb::nifGetInterfaceList(m_hSession, &m_nInterfaces, m_interfaces);
    m_nInterfaces = Clamped(m_nInterfaces, INTERFACE_CAPACITY);
    return m_nStatus;
}

NifStatus CFieldbusSession::OpenLink() {
    const std::string strName = FieldText(m_interfaces[0].name, INTERFACE_NAME_SIZE);
    m_nStatus = nifb::nifOpenLink(m_hSession, 0, strName.c_str(), 0, &m_hLink);
    return m_nStatus;
}

NifStatus CFieldbusSession::GetDeviceList() {
    ClearRecords(m_devices);
    m_nDevices = DEVICE_CAPACITY;
    m_nStatus = nifb::nifGetDeviceList(m_hLink, m_devices, &m_nDevices, &m_nDeviceAux);
    m_nDevices = Clamped(m_nDevices, DEVICE_CAPACITY);
    return m_nStatus;
}

NifStatus CFieldbusSession::OpenPhysicalDevice(const std::string& strTag) {
    m_nStatus = nifb::nifOpenPhysicalDevice(m_hLink, 0, strTag.c_str(), &m_hPhysDev);
    return m_nStatus;
}

NifStatus CFieldbusSession::OpenVfd(std::uint16_t nIndex) {
    const std::string strTag =
        nIndex < VFD_CAPACITY ? FieldText(m_vfds[nIndex].tag, VFD_TAG_SIZE) : std::string();
    m_nStatus = nifb::nifOpenVfd(m_hPhysDev, strTag.c_str(), &m_hVfd);
    return m_nStatus;
}

NifStatus CFieldbusSession::GetBlockList() {
    ClearRecords(m_blocks);
    m_nBlocks = BLOCK_CAPACITY;
    m_nStatus = nifb::nifGetBlockList(m_hVfd, BLOCK_LIST_SELECTOR, m_blocks, &m_nBlocks);
    m_nBlocks = Clamped(m_nBlocks, BLOCK_CAPACITY);
    return m_nStatus;
}

NifStatus CFieldbusSession::ReadObject(const std::string& strName, void* pBuffer,
                                       std::uint32_t nSize) {
    std::uint32_t nSizeInOut = nSize;
    m_nStatus = nifb::nifReadObject(m_hVfd, strName.c_str(), pBuffer, &nSizeInOut);
    return m_nStatus;
}

NifStatus CFieldbusSession::WriteObject(const std::string& strName, const void* pBuffer,
                                        std::uint32_t nSize) {
    m_nStatus = nifb::nifWriteObject(m_hVfd, strName.c_str(), pBuffer, nSize);
    return m_nStatus;
}

NifStatus CFieldbusSession::Close(DescriptorKind kind) {
    m_nStatus = nifb::nifClose(HandleOf(kind));
    return m_nStatus;
}

void CFieldbusSession::CloseForRefresh() {
    CloseInOrder({DESCRIPTOR_VFD, DESCRIPTOR_PHYSICAL_DEVICE, DESCRIPTOR_LINK, DESCRIPTOR_SESSION},
                 false);
}

void CFieldbusSession::CloseOpen() {
    CloseInOrder({DESCRIPTOR_VFD, DESCRIPTOR_PHYSICAL_DEVICE, DESCRIPTOR_LINK, DESCRIPTOR_SESSION},
                 true);
}

void CFieldbusSession::CloseForCancel() {
    CloseInOrder({DESCRIPTOR_PHYSICAL_DEVICE, DESCRIPTOR_VFD}, true);
}

void CFieldbusSession::CloseInOrder(std::initializer_list<DescriptorKind> order, bool bOnlyOpen) {
    for (const DescriptorKind kind : order) {
        Descriptor& hDescriptor = HandleOf(kind);
        if (!bOnlyOpen || hDescriptor != 0) {
            Close(kind);
            hDescriptor = 0;
        }
    }
}

Descriptor CFieldbusSession::Handle(DescriptorKind kind) const {
    return const_cast<CFieldbusSession*>(this)->HandleOf(kind);
}

Descriptor& CFieldbusSession::HandleOf(DescriptorKind kind) {
    switch (kind) {
        case DESCRIPTOR_PHYSICAL_DEVICE:
            return m_hPhysDev;
        case DESCRIPTOR_VFD:
            return m_hVfd;
        case DESCRIPTOR_LINK:
            return m_hLink;
        case DESCRIPTOR_SESSION:
            break;
    }
    return m_hSession;
}

std::vector<InterfaceRecord> CFieldbusSession::Interfaces() const {
    return Listed(m_interfaces, m_nInterfaces);
}

std::vector<DeviceRecord> CFieldbusSession::Devices() const {
    return Listed(m_devices, m_nDevices);
}

std::vector<VfdRecord> CFieldbusSession::Vfds() const {
    return Listed(m_vfds, m_nVfds);
}

std::vector<BlockRecord> CFieldbusSession::Blocks() const {
    return Listed(m_blocks, m_nBlocks);
}

NifStatus CFieldbusSession::ConnectAfresh() {
    m_hSession = 0;
    m_hLink = 0;
    m_hPhysDev = 0;
    m_hVfd = 0;
    m_nDeviceAux = 0;
    m_nInterfaces = INTERFACE_CAPACITY;
    m_nDevices = DEVICE_CAPACITY;
    m_nVfds = VFD_CAPACITY;
    NifStatus nStatus;
    {
        CWaitCursor waitCursor(m_prompt);
        nStatus = Connect();
    }
    m_nStatus = nStatus;
    return m_nStatus;
}

NifStatus CFieldbusSession::Connect() {
    struct SStep {
        NifStatus (CFieldbusSession::*pStep)();
        const char* pszMessage;
    };
    static const SStep s_steps[] = {
        {&CFieldbusSession::OpenSession, "OpenSession error"},
        {&CFieldbusSession::GetInterfaceList, "GetInterfaceList error"},
        {&CFieldbusSession::OpenLink, "OpenLink error"},
        {&CFieldbusSession::GetDeviceList, "GetDeviceList error"},
    };
    for (const SStep& step : s_steps) {
        const NifStatus nStatus = (this->*step.pStep)();
        if (nStatus != 0) {
            // No device list was fetched, so there are no lines to show.
            m_nDevices = 0;
            m_prompt.MessageBox(step.pszMessage);
            return nStatus;
        }
    }
    return 0;
}

void CFieldbusSession::FillDeviceList(CDeviceListTarget& list) const {
    const int nLines = Clamped(m_nDevices, DEVICE_CAPACITY);
    for (int i = 0; i < nLines; ++i) {
        list.InsertLine(i, DeviceLine(m_devices[i]));
    }
}

NifStatus CFieldbusSession::OpenDevice() {
    CloseInOrder({DESCRIPTOR_VFD, DESCRIPTOR_PHYSICAL_DEVICE}, true);
    m_nStatus = 0;
    if (OpenPhysicalDevice(m_strDeviceTag) != 0) {
        return m_nStatus;
    }
    if (GetVfdList() != 0) {
        return m_nStatus;
    }
    return OpenVfd(0);
}

NifStatus CFieldbusSession::GetVfdList() {
    constexpr int ATTEMPTS = 3;
    for (int nAttempt = 0; nAttempt < ATTEMPTS; ++nAttempt) {
        ClearRecords(m_vfds);
        m_nVfds = VFD_CAPACITY;
        m_nStatus = nifb::nifGetVFDList(m_hPhysDev, m_vfds, &m_nVfds);
        m_nVfds = Clamped(m_nVfds, VFD_CAPACITY);
        if (m_nStatus == 0) {
            break;
        }
    }
    return m_nStatus;
}

std::string CFieldbusSession::DeviceLine(const DeviceRecord& record) {
    return FieldText(record.deviceTag, DEVICE_TAG_SIZE) + " [" + TwoHexDigits(record.nodeAddress) +
           "] ID=" + FieldText(record.deviceId, DEVICE_ID_SIZE);
}

std::string CFieldbusSession::BlockTag(int nIndex) const {
    if (nIndex < 0 || nIndex >= BLOCK_CAPACITY) {
        return std::string();
    }
    return FieldText(m_blocks[nIndex].tag, BLOCK_TAG_SIZE);
}
