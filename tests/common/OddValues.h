// Values a device may send that are not numbers the analysis can use: inf, nan, a sample time
// not above 0. The file holds them as the device gave them; the upload warns, naming the first.
// One table for the Upload command, the dialog and the console program. The stand-in's bus file
// cannot hold such values, so the reads of SIG_DATA and SAMPLE_TIME are answered in their place.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "SimulatedBus.h"
#include "fieldbus/BlockKinds.h"
#include "simulator/nifsim.h"
#include "upload/SignatureFlags.h"

constexpr float ODD_NAN = std::numeric_limits<float>::quiet_NaN();
constexpr float ODD_INF = std::numeric_limits<float>::infinity();

struct SOddValues {
    const char* pszName;
    std::uint8_t nFlags;
    float fSampleTime;
    std::vector<SSignatureSample> samples;
    const char* pszWarning;  // after "Warning: "; nullptr: none
    const char* pszInFile;   // a piece of the file that shows the value as given
};

inline void PrintTo(const SOddValues& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

inline const std::vector<SOddValues>& OddValueCases() {
    static const std::vector<SOddValues> s_cases = {
        {"NanPosition",
         SIGFLAG_COMPLETE,
         0.5f,
         {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, ODD_NAN, 0, 0}},
         "sample 3 of 3 has Position nan",
         "1.00,2.000,nan\r\n"},
        {"InfCommandAndMore",
         SIGFLAG_COMPLETE,
         0.5f,
         {{ODD_INF, 0, 0, 0}, {1, 1, 0, 0}, {-ODD_INF, 2, 0, 0}},
         "sample 1 of 3 has Command inf, and 1 more sample has a value that is not a finite "
         "number",
         "0.00,inf,0.000\r\n"},
        {"MinusInfBottomPressure",
         SIGFLAG_COMPLETE | SIGFLAG_PRESSURE | SIGFLAG_RAMP,
         0.5f,
         {{0, 0, 3, 0}, {1, 1, 3, -ODD_INF}},
         "sample 2 of 2 has Bottom pressure -inf",
         "0.50,1.000,1.000,3.000,-inf\r\n"},
        {"NegativeSampleTime",
         SIGFLAG_COMPLETE,
         -0.1f,
         {{0, 0, 0, 0}, {1, 1, 0, 0}},
         "SAMPLE_TIME is -0.100, not a time above 0",
         "-0.10,1.000,1.000\r\n"},
        {"NanSampleTime",
         SIGFLAG_COMPLETE,
         ODD_NAN,
         {{0, 0, 0, 0}, {1, 1, 0, 0}},
         "SAMPLE_TIME is nan, not a time above 0",
         "nan,1.000,1.000\r\n"},
        // Positive, but every row's time in the file would be 0.00.
        {"DenormalSampleTime",
         SIGFLAG_COMPLETE,
         1e-40f,
         {{0, 0, 0, 0}, {1, 1, 0, 0}},
         "SAMPLE_TIME is 0.000: its 2 samples span less than the hundredths the file's times show",
         "0.00,1.000,1.000\r\n"},
        // Fast, and too few samples for the file's hundredths to show any time at all.
        {"SignatureShorterThanAHundredth",
         SIGFLAG_COMPLETE,
         0.002f,
         {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}},
         "SAMPLE_TIME is 0.002: its 3 samples span less than the hundredths the file's times show",
         "0.00,2.000,2.000\r\n"},
        // Fast, yet spanning enough time for the reader to work the sample time out: no warning.
        {"FastSamplesOverAWhile",
         SIGFLAG_COMPLETE,
         0.004f,
         {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}},
         nullptr,
         "0.01,2.000,2.000\r\n"},
        // Pressures the file has no columns for are not the file's values.
        {"NanPressureNotWritten",
         SIGFLAG_COMPLETE,
         0.5f,
         {{0, 0, ODD_NAN, ODD_NAN}, {1, 1, ODD_INF, 0}},
         nullptr,
         "0.50,1.000,1.000\r\n"},
    };
    return s_cases;
}

// The device FV-ODD with a signature of that many samples, and a block before it.
inline std::string OddValuesBusJson(const SOddValues& c) {
    SBusSignature signature{c.nFlags, 0.5f,
                            std::vector<SSignatureSample>(c.samples.size(), {1, 1, 1, 1})};
    return BusJson({{"ID-ODD",
                     "FV-ODD",
                     0x14,
                     "VFD",
                     {{"TB", BLOCK_KIND_TEST_1, {{"ALERT_KEY", {0x01}}}, {}},
                      {"SIG", BLOCK_KIND_SIGNATURE, {}, signature}}}});
}

// Answers the reads of SAMPLE_TIME and SIG_DATA, the probe of each when it is looked up
// included, with the case's values.
inline void AnswerWithOddValues(const SOddValues& c) {
    const auto bigEndian = [](float fValue, std::uint8_t* pOut) {
        std::uint32_t nBits;
        std::memcpy(&nBits, &fValue, sizeof nBits);
        for (int i = 0; i < 4; ++i) {
            pOut[i] = static_cast<std::uint8_t>(nBits >> (24 - 8 * i));
        }
    };
    std::uint8_t time[4];
    bigEndian(c.fSampleTime, time);
    for (int i = 0; i < 2; ++i) {
        nifsimOverrideRead("SIG.SAMPLE_TIME", 0, time, sizeof time);
    }
    std::uint8_t record[32] = {};
    nifsimOverrideRead("SIG.SIG_DATA", 0, record, sizeof record);
    for (const SSignatureSample& sample : c.samples) {
        bigEndian(sample.fCommand, record);
        bigEndian(sample.fPosition, record + 4);
        bigEndian(sample.fTopPressure, record + 8);
        bigEndian(sample.fBottomPressure, record + 12);
        nifsimOverrideRead("SIG.SIG_DATA", 0, record, sizeof record);
    }
}
