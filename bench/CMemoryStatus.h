// The process's resident memory as the kernel reports it in /proc/self/status.
#pragma once

class CMemoryStatus {
public:
    // Resident now, and the peak since the start or the last ResetPeak, in KiB; -1 if unknown.
    static long ResidentKiB();
    static long PeakKiB();
    // Starts the peak again from what is resident now. False where the kernel does not allow it.
    static bool ResetPeak();

private:
    static long StatusKiB(const char* pszField);
};
