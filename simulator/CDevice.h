// A physical device on a link, with its virtual field devices in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CVfd.h"

class CDevice {
public:
    std::string m_strId;
    std::string m_strTag;
    std::uint8_t m_nNode = 0;
    std::vector<std::unique_ptr<CVfd>> m_vfds;
};
