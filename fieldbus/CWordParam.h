#pragma once

#include <cstdint>

#include "fieldbus/CBlockParam.h"
#include "fieldbus/library.h"

// A 16-bit parameter, big-endian on the wire, host order in m_value.
class CWordParam : public CBlockParam {
public:
    NifStatus Read();
    NifStatus Write();

    std::uint16_t m_value = 0;
};
