// The four values of one sample, in host order.
#pragma once

#include <cstdint>
#include <cstring>

struct SSignatureSample {
    float fCommand = 0.0f;
    float fPosition = 0.0f;
    float fTopPressure = 0.0f;
    float fBottomPressure = 0.0f;

    // The record starts with the four values as big-endian singles.
    static SSignatureSample FromRecord(const std::uint8_t* pRecord) {
        SSignatureSample sample;
        sample.fCommand = BigEndianFloat(pRecord);
        sample.fPosition = BigEndianFloat(pRecord + 4);
        sample.fTopPressure = BigEndianFloat(pRecord + 8);
        sample.fBottomPressure = BigEndianFloat(pRecord + 12);
        return sample;
    }

private:
    static float BigEndianFloat(const std::uint8_t* pBytes) {
        const std::uint32_t nBits = std::uint32_t{pBytes[0]} << 24 |
                                    std::uint32_t{pBytes[1]} << 16 | std::uint32_t{pBytes[2]} << 8 |
                                    std::uint32_t{pBytes[3]};
        float fValue;
        std::memcpy(&fValue, &nBits, sizeof(fValue));
        return fValue;
    }
};
