// Call counts per entry point, time spent inside calls and the optional call log.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "EntryPoint.h"

class CCallStats {
public:
    // Counts the call and returns its number since the last reset (1-based).
    unsigned long Begin(EEntryPoint eEntry, const char* pszObjectName);
    void AddTimeNs(std::uint64_t nNs) { m_nTimeInsideNs += nNs; }

    void Reset();
    void EnableLog(bool bEnable);

    unsigned long Count(EEntryPoint eEntry) const;
    unsigned long Total() const { return m_nTotal; }
    std::uint64_t TimeInsideNs() const { return m_nTimeInsideNs; }
    // Null past the end of the log.
    const char* LoggedEntry(unsigned long nCall) const;
    const char* LoggedObject(unsigned long nCall) const;

private:
    struct CLogEntry {
        EEntryPoint eEntry;
        std::string strObject;
    };

    std::array<unsigned long, ENTRY_POINT_COUNT> m_counts{};
    unsigned long m_nTotal = 0;
    std::uint64_t m_nTimeInsideNs = 0;
    bool m_bLog = false;
    std::deque<CLogEntry> m_log;  // grows without moving entries, so names handed out stay valid
};
