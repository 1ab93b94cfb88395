// Everything the program holds from the fieldbus library: the open descriptors, the list
// records, the tag of the device to open and the status of the latest call.
#pragma once

#include <cstdint>
#include <string>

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

    // prompt shows Connect's messages and the wait cursor of Refresh.
    explicit CFieldbusSession(CPrompt& prompt);
    virtual ~CFieldbusSession();
    CFieldbusSession(const CFieldbusSession&) = delete;
    CFieldbusSession& operator=(const CFieldbusSession&) = delete;

    // Library call wrappers: each stores the status in m_nStatus and returns it.
    NifStatus OpenSession();
    NifStatus GetInterfaceList();
    NifStatus OpenLink();
    NifStatus GetDeviceList();
    NifStatus OpenPhysicalDevice(const std::string& strTag);
    NifStatus OpenVfd(std::uint16_t nIndex);
    NifStatus GetBlockList();
    NifStatus ReadObject(const std::string& strName, void* pBuffer, std::uint32_t nSize);
    NifStatus WriteObject(const std::string& strName, const void* pBuffer, std::uint32_t nSize);
    NifStatus Close(DescriptorKind kind);

    // Composite operations.
    NifStatus Refresh();
    NifStatus Connect();
    void FillDeviceList(CDeviceListTarget& list) const;
    NifStatus OpenDevice();
    NifStatus GetVfdList();

    // Text fields of the records, cut at the NUL or at the field's end.
    static std::string DeviceLine(const DeviceRecord& record);
    std::string BlockTag(int nIndex) const;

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

private:
    // Closes the VFD and physical device an earlier upload left open, and clears both fields.
    void CloseDevice();

    CPrompt& m_prompt;
};

// The session every parameter object talks through; set by the Upload command.
extern CFieldbusSession* g_pSession;
