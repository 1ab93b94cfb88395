#include "CCallStats.h"

unsigned long CCallStats::Begin(EEntryPoint eEntry, const char* pszObjectName) {
    ++m_counts[static_cast<std::size_t>(eEntry)];
    if (m_bLog) {
        m_log.push_back(CLogEntry{eEntry, pszObjectName != nullptr ? pszObjectName : ""});
    }
    return ++m_nTotal;
}

void CCallStats::Reset() {
    m_counts.fill(0);
    m_nTotal = 0;
    m_nTimeInsideNs = 0;
    m_log.clear();
}

void CCallStats::EnableLog(bool bEnable) {
    m_bLog = bEnable;
    m_log.clear();
    m_log.shrink_to_fit();
}

unsigned long CCallStats::Count(EEntryPoint eEntry) const {
    return m_counts[static_cast<std::size_t>(eEntry)];
}

const char* CCallStats::LoggedEntry(unsigned long nCall) const {
    if (nCall == 0 || nCall > m_log.size()) {
        return nullptr;
    }
    return EntryPointName(m_log[nCall - 1].eEntry);
}

const char* CCallStats::LoggedObject(unsigned long nCall) const {
    if (nCall == 0 || nCall > m_log.size()) {
        return nullptr;
    }
    return m_log[nCall - 1].strObject.c_str();
}
