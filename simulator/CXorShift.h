// A small fixed-seed generator, so simulated noise is the same on every build and run.
#pragma once

#include <cstdint>

class CXorShift {
public:
    explicit CXorShift(std::uint32_t nSeed) : m_nState(nSeed != 0 ? nSeed : 0x9E3779B9u) {}

    std::uint32_t Next() {
        m_nState ^= m_nState << 13;
        m_nState ^= m_nState >> 17;
        m_nState ^= m_nState << 5;
        return m_nState;
    }
    // Uniform in [-1, 1).
    double Symmetric() { return static_cast<double>(Next()) / 2147483648.0 - 1.0; }
    // Bell-shaped in [-1, 1): mean of three uniforms, scaled back to the unit range.
    double Bell() { return (Symmetric() + Symmetric() + Symmetric()) / 3.0; }

private:
    std::uint32_t m_nState;
};
