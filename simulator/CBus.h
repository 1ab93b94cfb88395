// Everything the stand-in simulates: interfaces with their devices, and the per-call latency.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CInterface.h"

class CBus {
public:
    CInterface* FindInterface(const char* pszName) const;
    static CDevice* FindDevice(const CInterface& interface, const char* pszTag);
    static CVfd* FindVfd(const CDevice& device, const char* pszTag);
    // Searches every interface; the first device with that tag.
    CDevice* FindDeviceAnywhere(const char* pszTag) const;

    std::vector<std::unique_ptr<CInterface>> m_interfaces;
    double m_fLatencyUs = 0;
};
