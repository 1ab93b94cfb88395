#include "CUploadMeter.h"

#include "simulator/nifsim.h"

void CUploadMeter::Start() {
    nifsimResetCounters();
    m_start = Clock::now();
}

double CUploadMeter::Stop() {
    const Clock::duration elapsed = Clock::now() - m_start;
    const std::uint64_t nWholeNs = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    const unsigned long nCalls = nifsimCallCount(nullptr);
    if (m_nUploads > 0 && nCalls != m_nCalls) {
        m_bSameCalls = false;
    }
    ++m_nUploads;
    m_nWholeNs += nWholeNs;
    m_nInsideNs += nifsimTimeInsideNs();
    m_nCalls = nCalls;
    return std::chrono::duration<double>(elapsed).count();
}

double CUploadMeter::OutsideUsPerSample(int nSamples) const {
    if (m_nUploads == 0 || nSamples <= 0) {
        return 0.0;
    }
    const double dOutsideNs = static_cast<double>(m_nWholeNs) - static_cast<double>(m_nInsideNs);
    return dOutsideNs / 1000.0 / m_nUploads / nSamples;
}

double CUploadMeter::WholeOverInside() const {
    return m_nInsideNs == 0 ? 0.0
                            : static_cast<double>(m_nWholeNs) / static_cast<double>(m_nInsideNs);
}
