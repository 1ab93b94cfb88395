// Brackets the body of one library call: counts it, decides an injected fault, and on the way
// out waits out the latency and adds the whole time spent to the total.
#pragma once

#include <chrono>

#include "CCallStats.h"
#include "CFaultPlan.h"

class CCallScope {
public:
    CCallScope(CCallStats& stats, CFaultPlan& faults, double fLatencyUs, EEntryPoint eEntry,
               const char* pszObjectName);
    ~CCallScope();
    CCallScope(const CCallScope&) = delete;
    CCallScope& operator=(const CCallScope&) = delete;

    bool IsFaulted() const { return m_bFaulted; }
    NifStatus FaultStatus() const { return m_nFaultStatus; }

private:
    using Clock = std::chrono::steady_clock;

    void WaitOutLatency() const;

    CCallStats& m_stats;
    Clock::time_point m_start;
    Clock::duration m_latency;
    bool m_bFaulted = false;
    NifStatus m_nFaultStatus = 0;
};
