// The library's entry points as the stand-in counts, logs and fails them.
#pragma once

#include <cstddef>

enum class EEntryPoint : unsigned {
    OpenSession,
    GetInterfaceList,
    OpenLink,
    GetDeviceList,
    OpenPhysicalDevice,
    GetVFDList,
    OpenVfd,
    GetBlockList,
    ReadObject,
    WriteObject,
    Close,
    Count
};

constexpr std::size_t ENTRY_POINT_COUNT = static_cast<std::size_t>(EEntryPoint::Count);

const char* EntryPointName(EEntryPoint eEntry);
// False when the name is none of the eleven calls.
bool FindEntryPoint(const char* pszName, EEntryPoint* pEntry);
bool IsListEntryPoint(EEntryPoint eEntry);
