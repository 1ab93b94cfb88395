#include "CCallScope.h"

#include <thread>

namespace {

// The scheduler may oversleep by tens of microseconds, so the last stretch is spun.
constexpr std::chrono::microseconds SPIN_MARGIN{150};

}  // namespace

CCallScope::CCallScope(CCallStats& stats, CFaultPlan& faults, double fLatencyUs, EEntryPoint eEntry,
                       const char* pszObjectName)
    : m_stats(stats),
      m_start(Clock::now()),
      m_latency(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double, std::micro>(fLatencyUs > 0 ? fLatencyUs : 0))) {
    const unsigned long nCall = m_stats.Begin(eEntry, pszObjectName);
    if (faults.IsArmed()) {
        m_bFaulted = faults.TakeFault(eEntry, nCall, pszObjectName, &m_nFaultStatus);
    }
}

CCallScope::~CCallScope() {
    WaitOutLatency();
    m_stats.AddTimeNs(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - m_start).count()));
}

void CCallScope::WaitOutLatency() const {
    if (m_latency <= Clock::duration::zero()) {
        return;
    }
    const Clock::time_point end = m_start + m_latency;
    if (m_latency > 2 * SPIN_MARGIN) {
        std::this_thread::sleep_until(end - SPIN_MARGIN);
    }
    while (Clock::now() < end) {
    }
}
