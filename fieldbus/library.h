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

// The calling convention of the library's calls. Only 32-bit x86 Windows has a choice; the
// build setting NEMRA_NIF_CALLING_CONVENTION picks it there (NIF_CDECL for cdecl).
#if defined(_WIN32) && defined(__i386__) && !defined(NIF_CDECL)
#define NIFAPI __stdcall
#define NIF_STDCALL 1
#elif defined(_WIN32) && defined(__i386__)
#define NIFAPI __cdecl
#define NIF_STDCALL 0
#else
#define NIFAPI
#define NIF_STDCALL 0
#endif

// The library's entry points: one function type each, with the arguments in the library's order.
// The program resolves them by these names at run time.
using FN_nifOpenSession = NifStatus NIFAPI(const char* reserved, Descriptor* session);
using FN_nifGetInterfaceList = NifStatus NIFAPI(Descriptor session, NifCount* count,
                                                InterfaceRecord* records);
using FN_nifOpenLink = NifStatus NIFAPI(Descriptor session, std::int32_t reserved1,
                                        const char* interfaceName, std::int32_t reserved2,
                                        Descriptor* link);
using FN_nifGetDeviceList = NifStatus NIFAPI(Descriptor link, DeviceRecord* records,
                                             NifCount* count, std::uint16_t* aux);
using FN_nifOpenPhysicalDevice = NifStatus NIFAPI(Descriptor link, std::int32_t reserved,
                                                  const char* deviceTag, Descriptor* device);
using FN_nifGetVFDList = NifStatus NIFAPI(Descriptor device, VfdRecord* records, NifCount* count);
using FN_nifOpenVfd = NifStatus NIFAPI(Descriptor device, const char* vfdTag, Descriptor* vfd);
using FN_nifGetBlockList = NifStatus NIFAPI(Descriptor vfd, std::int32_t selector,
                                            BlockRecord* records, NifCount* count);
using FN_nifReadObject = NifStatus NIFAPI(Descriptor vfd, const char* objectName, void* buffer,
                                          std::uint32_t* size);
using FN_nifWriteObject = NifStatus NIFAPI(Descriptor vfd, const char* objectName,
                                           const void* buffer, std::uint32_t size);
using FN_nifClose = NifStatus NIFAPI(Descriptor descriptor);

using PFN_nifOpenSession = FN_nifOpenSession*;
using PFN_nifGetInterfaceList = FN_nifGetInterfaceList*;
using PFN_nifOpenLink = FN_nifOpenLink*;
using PFN_nifGetDeviceList = FN_nifGetDeviceList*;
using PFN_nifOpenPhysicalDevice = FN_nifOpenPhysicalDevice*;
using PFN_nifGetVFDList = FN_nifGetVFDList*;
using PFN_nifOpenVfd = FN_nifOpenVfd*;
using PFN_nifGetBlockList = FN_nifGetBlockList*;
using PFN_nifReadObject = FN_nifReadObject*;
using PFN_nifWriteObject = FN_nifWriteObject*;
using PFN_nifClose = FN_nifClose*;

// The program's binding: each call loads the library on first use and forwards to the entry
// point of the same name. A missing library or entry point gives NIF_BINDING_ERROR.
namespace nifb {

constexpr NifStatus NIF_BINDING_ERROR = -1;

FN_nifOpenSession nifOpenSession;
FN_nifGetInterfaceList nifGetInterfaceList;
FN_nifOpenLink nifOpenLink;
FN_nifGetDeviceList nifGetDeviceList;
FN_nifOpenPhysicalDevice nifOpenPhysicalDevice;
FN_nifGetVFDList nifGetVFDList;
FN_nifOpenVfd nifOpenVfd;
FN_nifGetBlockList nifGetBlockList;
FN_nifReadObject nifReadObject;
FN_nifWriteObject nifWriteObject;
FN_nifClose nifClose;

// Whether the library and all its entry points were found (loads it if not yet tried).
bool IsLibraryLoaded();

}  // namespace nifb
