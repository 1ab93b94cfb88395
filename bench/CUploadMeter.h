// Brackets each upload with the wall clock and the stand-in's own counters, and sums them over
// the uploads of one benchmark run.
#pragma once

#include <chrono>
#include <cstdint>

class CUploadMeter {
public:
    // Clears the stand-in's call counts and its time inside calls.
    void Start();
    // Seconds the upload just bracketed took on the wall clock.
    double Stop();

    int Uploads() const { return m_nUploads; }
    // Library calls of the latest upload, and whether every upload made as many.
    unsigned long CallsPerUpload() const { return m_nCalls; }
    bool SameCallsEachUpload() const { return m_bSameCalls; }

    // Per sample over all uploads, in microseconds: the time spent outside the library.
    double OutsideUsPerSample(int nSamples) const;
    // The whole uploads' time over the time spent inside library calls.
    double WholeOverInside() const;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_start;
    int m_nUploads = 0;
    std::uint64_t m_nWholeNs = 0;
    std::uint64_t m_nInsideNs = 0;
    unsigned long m_nCalls = 0;
    bool m_bSameCalls = true;
};
