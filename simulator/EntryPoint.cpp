#include "EntryPoint.h"

#include <cstring>

namespace {

const char* const g_apszNames[ENTRY_POINT_COUNT] = {
    "nifOpenSession",        "nifGetInterfaceList", "nifOpenLink", "nifGetDeviceList",
    "nifOpenPhysicalDevice", "nifGetVFDList",       "nifOpenVfd",  "nifGetBlockList",
    "nifReadObject",         "nifWriteObject",      "nifClose",
};

}  // namespace

const char* EntryPointName(EEntryPoint eEntry) {
    return g_apszNames[static_cast<std::size_t>(eEntry)];
}

bool FindEntryPoint(const char* pszName, EEntryPoint* pEntry) {
    if (pszName == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < ENTRY_POINT_COUNT; ++i) {
        if (std::strcmp(pszName, g_apszNames[i]) == 0) {
            *pEntry = static_cast<EEntryPoint>(i);
            return true;
        }
    }
    return false;
}

bool IsListEntryPoint(EEntryPoint eEntry) {
    return eEntry == EEntryPoint::GetInterfaceList || eEntry == EEntryPoint::GetDeviceList ||
           eEntry == EEntryPoint::GetVFDList || eEntry == EEntryPoint::GetBlockList;
}
