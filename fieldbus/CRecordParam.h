#pragma once

#include <cstdint>

#include "fieldbus/CBlockParam.h"
#include "fieldbus/library.h"

// A 32-byte record parameter, kept as the device sent it; the 33rd byte stays 0.
class CRecordParam : public CBlockParam {
public:
    static constexpr std::uint32_t RECORD_SIZE = 32;

    NifStatus Read();

    std::uint8_t m_value[RECORD_SIZE + 1] = {};
};
