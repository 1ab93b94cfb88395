// Device byte order: every number is stored and sent big-endian.
#pragma once

#include <cstdint>
#include <cstring>

inline void StoreBigEndian(std::uint64_t nValue, std::uint8_t* pOut, std::size_t nBytes) {
    for (std::size_t i = 0; i < nBytes; ++i) {
        pOut[nBytes - 1 - i] = static_cast<std::uint8_t>(nValue >> (8 * i));
    }
}

inline std::uint64_t LoadBigEndian(const std::uint8_t* pIn, std::size_t nBytes) {
    std::uint64_t nValue = 0;
    for (std::size_t i = 0; i < nBytes; ++i) {
        nValue = (nValue << 8) | pIn[i];
    }
    return nValue;
}

inline void StoreBigEndianFloat(float fValue, std::uint8_t* pOut) {
    std::uint32_t nBits = 0;
    std::memcpy(&nBits, &fValue, sizeof(nBits));
    StoreBigEndian(nBits, pOut, sizeof(nBits));
}
