// Runs the upload against a device without a signature block: the signature parameters are
// mapped onto ordinary block parameters, seeded, and each sample is replaced by a synthetic one.
#pragma once

#include "fieldbus/CByteParam.h"
#include "fieldbus/CFloatParam.h"
#include "fieldbus/CRecordParam.h"
#include "fieldbus/CWordParam.h"
#include "upload/SSignatureSample.h"

class CTestMode {
public:
    static constexpr std::uint16_t SEED_COUNTER = 100;
    static constexpr std::uint8_t SEED_FLAGS = 0x0E;  // ramp, complete, pressure
    static constexpr float SEED_SAMPLE_TIME = 0.3f;

    static void Map(CByteParam& flags, CWordParam& counter, CWordParam& index, CRecordParam& data,
                    CFloatParam& sampleTime);
    // Write results are not looked at: the read-back reports a parameter that is missing.
    static void Seed(CWordParam& counter, CByteParam& flags, CFloatParam& sampleTime);
    static void Replace(int nIndex, SSignatureSample& sample);
};
