// A fieldbus interface of the workstation and the devices on its link.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CDevice.h"

class CInterface {
public:
    std::string m_strName;
    std::vector<std::unique_ptr<CDevice>> m_devices;
};
