#pragma once

#include "fieldbus/CBlockParam.h"
#include "fieldbus/library.h"

// A single-precision parameter, big-endian on the wire, host order in m_value.
class CFloatParam : public CBlockParam {
public:
    NifStatus Read();
    NifStatus Write();

    float m_value = 0.0f;
};
