// The device's numbers are big-endian; this host's are little-endian.
#pragma once

#include <algorithm>
#include <cstddef>

// Reverses the bytes of an object in place (a 16-bit value: its two bytes exchanged; a 32-bit
// one: its halves exchanged, then the bytes inside each half).
inline void ReverseBytes(void* pObject, std::size_t nSize) {
    unsigned char* pBytes = static_cast<unsigned char*>(pObject);
    std::reverse(pBytes, pBytes + nSize);
}
