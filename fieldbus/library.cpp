#include "fieldbus/library.h"

#ifdef _WIN32
#include <windows.h>

#include "fieldbus/CEntryPointNames.h"
#else
#include <dlfcn.h>
#endif

namespace nifb {
namespace {

enum EntryPoint {
    EP_OPEN_SESSION,
    EP_GET_INTERFACE_LIST,
    EP_OPEN_LINK,
    EP_GET_DEVICE_LIST,
    EP_OPEN_PHYSICAL_DEVICE,
    EP_GET_VFD_LIST,
    EP_OPEN_VFD,
    EP_GET_BLOCK_LIST,
    EP_READ_OBJECT,
    EP_WRITE_OBJECT,
    EP_CLOSE,
    EP_COUNT
};

// Bytes of arguments a call takes off the stack, which a stdcall export name carries.
template <typename R, typename... Args>
constexpr std::size_t StackBytes(R(NIFAPI*)(Args...)) {
    return (std::size_t{0} + ... + ((sizeof(Args) + 3) / 4 * 4));
}

struct SEntryName {
    const char* pszName;
    std::size_t nStackBytes;
};

// Same order as EntryPoint.
constexpr SEntryName g_entryNames[EP_COUNT] = {
    {"nifOpenSession", StackBytes(PFN_nifOpenSession{})},
    {"nifGetInterfaceList", StackBytes(PFN_nifGetInterfaceList{})},
    {"nifOpenLink", StackBytes(PFN_nifOpenLink{})},
    {"nifGetDeviceList", StackBytes(PFN_nifGetDeviceList{})},
    {"nifOpenPhysicalDevice", StackBytes(PFN_nifOpenPhysicalDevice{})},
    {"nifGetVFDList", StackBytes(PFN_nifGetVFDList{})},
    {"nifOpenVfd", StackBytes(PFN_nifOpenVfd{})},
    {"nifGetBlockList", StackBytes(PFN_nifGetBlockList{})},
    {"nifReadObject", StackBytes(PFN_nifReadObject{})},
    {"nifWriteObject", StackBytes(PFN_nifWriteObject{})},
    {"nifClose", StackBytes(PFN_nifClose{})},
};
#if NIF_STDCALL
static_assert(g_entryNames[EP_OPEN_SESSION].nStackBytes == 8);
static_assert(g_entryNames[EP_OPEN_LINK].nStackBytes == 20);
static_assert(g_entryNames[EP_CLOSE].nStackBytes == 4);
#endif

struct SBinding {
    bool bComplete = false;
    void* entries[EP_COUNT] = {};
};

#ifdef _WIN32
void* FindEntry(HMODULE hLibrary, const SEntryName& entry) {
    for (const std::string& strName :
         CEntryPointNames::Candidates(entry.pszName, entry.nStackBytes, NIF_STDCALL)) {
        if (FARPROC pEntry = GetProcAddress(hLibrary, strName.c_str())) {
            return reinterpret_cast<void*>(pEntry);
        }
    }
    return nullptr;
}

// Only the program's own folder and System32: never the current directory or PATH.
SBinding LoadBinding() {
    SBinding binding;
    HMODULE hLibrary = LoadLibraryExW(
        L"nifb.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hLibrary == nullptr) {
        return binding;
    }
    binding.bComplete = true;
    for (int i = 0; i < EP_COUNT; ++i) {
        binding.entries[i] = FindEntry(hLibrary, g_entryNames[i]);
        binding.bComplete = binding.bComplete && binding.entries[i] != nullptr;
    }
    return binding;
}
#else
// A bare soname: the loader searches LD_LIBRARY_PATH, our RUNPATH and the system folders, but
// never the current directory. The library stays loaded for the life of the process.
SBinding LoadBinding() {
    SBinding binding;
    void* pLibrary = dlopen("libnifb.so", RTLD_NOW | RTLD_LOCAL);
    if (pLibrary == nullptr) {
        return binding;
    }
    binding.bComplete = true;
    for (int i = 0; i < EP_COUNT; ++i) {
        binding.entries[i] = dlsym(pLibrary, g_entryNames[i].pszName);
        binding.bComplete = binding.bComplete && binding.entries[i] != nullptr;
    }
    return binding;
}
#endif

const SBinding& Binding() {
    static const SBinding s_binding = LoadBinding();
    return s_binding;
}

template <typename PFN, typename... Args>
NifStatus Forward(EntryPoint entry, Args... args) {
    void* pEntry = Binding().entries[entry];
    if (pEntry == nullptr) {
        return NIF_BINDING_ERROR;
    }
    return reinterpret_cast<PFN>(pEntry)(args...);
}

}  // namespace

NifStatus NIFAPI nifOpenSession(const char* reserved, Descriptor* session) {
    return Forward<PFN_nifOpenSession>(EP_OPEN_SESSION, reserved, session);
}

NifStatus NIFAPI nifGetInterfaceList(Descriptor session, NifCount* count,
                                     InterfaceRecord* records) {
    return Forward<PFN_nifGetInterfaceList>(EP_GET_INTERFACE_LIST, session, count, records);
}

NifStatus NIFAPI nifOpenLink(Descriptor session, std::int32_t reserved1, const char* interfaceName,
                             std::int32_t reserved2, Descriptor* link) {
    return Forward<PFN_nifOpenLink>(EP_OPEN_LINK, session, reserved1, interfaceName, reserved2,
                                    link);
}

NifStatus NIFAPI nifGetDeviceList(Descriptor link, DeviceRecord* records, NifCount* count,
                                  std::uint16_t* aux) {
    return Forward<PFN_nifGetDeviceList>(EP_GET_DEVICE_LIST, link, records, count, aux);
}

NifStatus NIFAPI nifOpenPhysicalDevice(Descriptor link, std::int32_t reserved,
                                       const char* deviceTag, Descriptor* device) {
    return Forward<PFN_nifOpenPhysicalDevice>(EP_OPEN_PHYSICAL_DEVICE, link, reserved, deviceTag,
                                              device);
}

NifStatus NIFAPI nifGetVFDList(Descriptor device, VfdRecord* records, NifCount* count) {
    return Forward<PFN_nifGetVFDList>(EP_GET_VFD_LIST, device, records, count);
}

NifStatus NIFAPI nifOpenVfd(Descriptor device, const char* vfdTag, Descriptor* vfd) {
    return Forward<PFN_nifOpenVfd>(EP_OPEN_VFD, device, vfdTag, vfd);
}

NifStatus NIFAPI nifGetBlockList(Descriptor vfd, std::int32_t selector, BlockRecord* records,
                                 NifCount* count) {
    return Forward<PFN_nifGetBlockList>(EP_GET_BLOCK_LIST, vfd, selector, records, count);
}

NifStatus NIFAPI nifReadObject(Descriptor vfd, const char* objectName, void* buffer,
                               std::uint32_t* size) {
    return Forward<PFN_nifReadObject>(EP_READ_OBJECT, vfd, objectName, buffer, size);
}

NifStatus NIFAPI nifWriteObject(Descriptor vfd, const char* objectName, const void* buffer,
                                std::uint32_t size) {
    return Forward<PFN_nifWriteObject>(EP_WRITE_OBJECT, vfd, objectName, buffer, size);
}

NifStatus NIFAPI nifClose(Descriptor descriptor) {
    return Forward<PFN_nifClose>(EP_CLOSE, descriptor);
}

bool IsLibraryLoaded() {
    return Binding().bComplete;
}

}  // namespace nifb
