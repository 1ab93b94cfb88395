// Everything the program holds from the fieldbus library: the open descriptors, the list
// records, the tag of the device to open and the status of the latest call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/library.h"
#include "platform/CPrompt.h"

enum DescriptorKind : int {
    DESCRIPTOR_PHYSICAL_DEVICE = 0,
    DESCRIPTOR_VFD = 1,
    DESCRIPTOR_LINK = 3,
    DESCRIPTOR_SESSION = 4,
};

class CFieldbusSession {
public:
    static constexpr NifCount INTERFACE_CAPACITY = 5;
    static constexpr NifCount DEVICE_CAPACITY = 250;
    static constexpr NifCount VFD_CAPACITY = 2;
    static constexpr NifCount BLOCK_CAPACITY = 20;
    static constexpr std::int32_t BLOCK_LIST_SELECTOR = 7;

    // prompt shows Connect's messages and the wait cursor of ConnectAfresh.
    explicit CFieldbusSession(CPrompt& prompt);
    // Closes as the dialog's Cancel does (CloseForCancel).
    virtual ~CFieldbusSession();
    CFieldbusSession(const CFieldbusSession&) = delete;
    CFieldbusSession& operator=(const CFieldbusSession&) = delete;

    // Library call wrappers: each keeps the status (Status()) and returns it.
    NifStatus OpenSession();
    NifStatus GetInterfaceList();
    NifStatus OpenLink();
    NifStatus GetDeviceList();
    NifStatus OpenPhysicalDevice(const std::string& strTag);
    NifStatus OpenVfd(std::uint16_t nIndex);
    NifStatus GetBlockList();
    NifStatus ReadObject(const std::string& strName, void* pBuffer, std::uint32_t nSize);
    NifStatus WriteObject(const std::string& strName, const void* pBuffer, std::uint32_t nSize);
    // The descriptor stays as it was, closed or not.
    NifStatus Close(DescriptorKind kind);

    // Forgets every descriptor, closing none, and runs Connect under the wait cursor.
    NifStatus ConnectAfresh();
    NifStatus Connect();
    void FillDeviceList(CDeviceListTarget& list) const;
    // Closes the device an earlier upload left open, then opens the one of SetDeviceTag and
    // its first VFD.
    NifStatus OpenDevice();
    NifStatus GetVfdList();

    // One close for each order the program closes in.
    // Refresh's: the VFD, the device, the link, the session, each close made whether it is open
    // or not; all four are forgotten.
    void CloseForRefresh();
    // The same order, only what is open, each forgotten: the console program's end.
    void CloseOpen();
    // The dialog's Cancel, as its session goes with it: the device, then the VFD, what is open.
    void CloseForCancel();

    Descriptor Handle(DescriptorKind kind) const;
    NifStatus Status() const { return m_nStatus; }
    void SetDeviceTag(const std::string& strTag) { m_strDeviceTag = strTag; }
    const std::string& DeviceTag() const { return m_strDeviceTag; }
    // The records of the latest list calls, as many as the library gave and the arrays hold.
    std::vector<InterfaceRecord> Interfaces() const;
    std::vector<DeviceRecord> Devices() const;
    std::vector<VfdRecord> Vfds() const;
    std::vector<BlockRecord> Blocks() const;

    // Text fields of the records, cut at the NUL or at the field's end.
    static std::string DeviceLine(const DeviceRecord& record);
    std::string BlockTag(int nIndex) const;

private:
    Descriptor& HandleOf(DescriptorKind kind);
    // Closes each that is open, or each whatever it holds, and forgets it.
    void CloseInOrder(std::initializer_list<DescriptorKind> order, bool bOnlyOpen);

    CPrompt& m_prompt;
    Descriptor m_hSession = 0;
    Descriptor m_hLink = 0;
    Descriptor m_hPhysDev = 0;
    Descriptor m_hVfd = 0;
    NifCount m_nInterfaces = INTERFACE_CAPACITY;
    NifCount m_nDevices = DEVICE_CAPACITY;
    std::uint16_t m_nDeviceAux = 0;
    NifCount m_nVfds = VFD_CAPACITY;
    NifCount m_nBlocks = BLOCK_CAPACITY;
    InterfaceRecord m_interfaces[INTERFACE_CAPACITY] = {};
    DeviceRecord m_devices[DEVICE_CAPACITY] = {};
    VfdRecord m_vfds[VFD_CAPACITY] = {};
    BlockRecord m_blocks[BLOCK_CAPACITY] = {};
    std::string m_strDeviceTag;
    NifStatus m_nStatus = 1;
};

// The session every parameter object talks through; set by the Upload command.
extern CFieldbusSession* g_pSession;
