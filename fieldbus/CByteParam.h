#pragma once

#include <cstdint>

#include "fieldbus/CBlockParam.h"
#include "fieldbus/library.h"

// An 8-bit parameter; resolves itself on construction.
class CByteParam : public CBlockParam {
public:
    CByteParam(std::uint32_t nBlockKind, const std::string& strParameter);
    NifStatus Read();
    NifStatus Write();

    std::uint8_t m_value = 0;
};
