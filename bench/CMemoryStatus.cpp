#include "CMemoryStatus.h"

#include <cstdio>
#include <cstring>

long CMemoryStatus::ResidentKiB() {
    return StatusKiB("VmRSS:");
}

long CMemoryStatus::PeakKiB() {
    return StatusKiB("VmHWM:");
}

bool CMemoryStatus::ResetPeak() {
    std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
    if (pFile == nullptr) {
        return false;
    }
    const bool bWritten = std::fputs("5", pFile) >= 0;
    return std::fclose(pFile) == 0 && bWritten;
}

long CMemoryStatus::StatusKiB(const char* pszField) {
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr) {
        return -1;
    }
    long nKiB = -1;
    char szLine[256];
    const std::size_t nField = std::strlen(pszField);
    while (std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, pszField, nField) == 0) {
            std::sscanf(szLine + nField, "%ld", &nKiB);
            break;
        }
    }
    std::fclose(pFile);
    return nKiB;
}
