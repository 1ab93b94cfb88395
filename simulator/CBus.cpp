#include "CBus.h"

CInterface* CBus::FindInterface(const char* pszName) const {
    for (const auto& pInterface : m_interfaces) {
        if (pInterface->m_strName == pszName) {
            return pInterface.get();
        }
    }
    return nullptr;
}

CDevice* CBus::FindDevice(const CInterface& interface, const char* pszTag) {
    for (const auto& pDevice : interface.m_devices) {
        if (pDevice->m_strTag == pszTag) {
            return pDevice.get();
        }
    }
    return nullptr;
}

CVfd* CBus::FindVfd(const CDevice& device, const char* pszTag) {
    for (const auto& pVfd : device.m_vfds) {
        if (pVfd->Tag() == pszTag) {
            return pVfd.get();
        }
    }
    return nullptr;
}

CDevice* CBus::FindDeviceAnywhere(const char* pszTag) const {
    for (const auto& pInterface : m_interfaces) {
        if (CDevice* pDevice = FindDevice(*pInterface, pszTag)) {
            return pDevice;
        }
    }
    return nullptr;
}
