// The vendor fieldbus library (nifb) as this program uses it: handle, status, count and record
// types with their exact layout, and the calls in the library's own argument order.
#pragma once

#include <cstddef>
#include <cstdint>

using Descriptor = std::uint32_t;  // 0 when not open
using NifStatus = std::int32_t;    // 0 success, anything else failure
using NifCount = std::uint16_t;    // capacity on entry, records filled on return

constexpr std::size_t INTERFACE_NAME_SIZE = 64;
constexpr std::size_t DEVICE_ID_SIZE = 33;
constexpr std::size_t DEVICE_TAG_SIZE = 33;
constexpr std::size_t VFD_TAG_SIZE = 33;
constexpr std::size_t BLOCK_TAG_SIZE = 40;

struct InterfaceRecord {
    char name[INTERFACE_NAME_SIZE];
};

struct DeviceRecord {
    char deviceId[DEVICE_ID_SIZE];
    char deviceTag[DEVICE_TAG_SIZE];
    std::uint8_t nodeAddress;
    std::uint8_t reserved[5];
};

struct VfdRecord {
    char tag[VFD_TAG_SIZE];
    std::uint8_t reserved[156 - VFD_TAG_SIZE];
};

struct BlockRecord {
    char tag[BLOCK_TAG_SIZE];
    std::uint32_t kind;  // host byte order
    std::uint8_t reserved[28];
};

static_assert(sizeof(DeviceRecord) == 72);
static_assert(offsetof(DeviceRecord, deviceId) == 0);
static_assert(offsetof(DeviceRecord, deviceTag) == 33);
static_assert(offsetof(DeviceRecord, nodeAddress) == 66);
static_assert(sizeof(VfdRecord) == 156);
static_assert(offsetof(VfdRecord, tag) == 0);
static_assert(sizeof(BlockRecord) == 72);
static_assert(offsetof(BlockRecord, tag) == 0);
static_assert(offsetof(BlockRecord, kind) == 40);

// The library's C entry points, resolved by these names at run time.
extern "C" {
typedef NifStatus (*PFN_nifOpenSession)(const char* reserved, Descriptor* session);
typedef NifStatus (*PFN_nifGetInterfaceList)(Descriptor session, NifCount* count,
                                             InterfaceRecord* records);
typedef NifStatus (*PFN_nifOpenLink)(Descriptor session, std::int32_t reserved1,
                                     const char* interfaceName, std::int32_t reserved2,
                                     Descriptor* link);
typedef NifStatus (*PFN_nifGetDeviceList)(Descriptor link, DeviceRecord* records, NifCount* count,
                                          std::uint16_t* aux);
typedef NifStatus (*PFN_nifOpenPhysicalDevice)(Descriptor link, std::int32_t reserved,
                                               const char* deviceTag, Descriptor* device);
typedef NifStatus (*PFN_nifGetVFDList)(Descriptor device, VfdRecord* records, NifCount* count);
typedef NifStatus (*PFN_nifOpenVfd)(Descriptor device, const char* vfdTag, Descriptor* vfd);
typedef NifStatus (*PFN_nifGetBlockList)(Descriptor vfd, std::int32_t selector,
                                         BlockRecord* records, NifCount* count);
typedef NifStatus (*PFN_nifReadObject)(Descriptor vfd, const char* objectName, void* buffer,
                                       std::uint32_t* size);
typedef NifStatus (*PFN_nifWriteObject)(Descriptor vfd, const char* objectName, const void* buffer,
                                        std::uint32_t size);
typedef NifStatus (*PFN_nifClose)(Descriptor descriptor);
}

// The program's binding: each call loads the library on first use and forwards to the entry
// point of the same name. A missing library or entry point gives NIF_BINDING_ERROR.
namespace nifb {

constexpr NifStatus NIF_BINDING_ERROR = -1;

NifStatus nifOpenSession(const char* reserved, Descriptor* session);
NifStatus nifGetInterfaceList(Descriptor session, NifCount* count, InterfaceRecord* records);
NifStatus nifOpenLink(Descriptor session, std::int32_t reserved1, const char* interfaceName,
                      std::int32_t reserved2, Descriptor* link);
NifStatus nifGetDeviceList(Descriptor link, DeviceRecord* records, NifCount* count,
                           std::uint16_t* aux);
NifStatus nifOpenPhysicalDevice(Descriptor link, std::int32_t reserved, const char* deviceTag,
                                Descriptor* device);
NifStatus nifGetVFDList(Descriptor device, VfdRecord* records, NifCount* count);
NifStatus nifOpenVfd(Descriptor device, const char* vfdTag, Descriptor* vfd);
NifStatus nifGetBlockList(Descriptor vfd, std::int32_t selector, BlockRecord* records,
                          NifCount* count);
NifStatus nifReadObject(Descriptor vfd, const char* objectName, void* buffer, std::uint32_t* size);
NifStatus nifWriteObject(Descriptor vfd, const char* objectName, const void* buffer,
                         std::uint32_t size);
NifStatus nifClose(Descriptor descriptor);

// Whether the library and all its entry points were found (loads it if not yet tried).
bool IsLibraryLoaded();

}  // namespace nifb
