// The uploads the fault sweeps fail call by call, and how each failing call must end them:
// shared by the sweep through the Upload command and the one through the console program.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ReliabilityTestSupport.h"

inline const std::string TEST_MODE_QUESTION =
    "Can't find SIG_FLAGS.  Do you want to run in test mode?";
inline const std::string CANT_OPEN_VFD = "Error: Can't open VFD.";
inline const std::string READ_FLAGS = "Error reading SIG_FLAGS. Upload will abort.";
inline const std::string READ_COUNTER = "Error reading SIG_COUNTER. Upload will abort.";
inline const std::string READ_SAMPLE_TIME = "Error reading SAMPLE_TIME. Upload will abort.";
inline const std::string WRITE_INDEX = "Error writing SIG_INDEX. Upload will abort.";
inline const std::string READ_DATA = "Error reading SIG_DATA. Upload will abort.";

// Where the status line ends: hidden after a device that did not open, left at "Defining
// Parameters ..." by a stop before the file, "Upload aborted." or "Upload Complete." after it.
enum class EEnd { CantOpen, Stopped, Aborted, Complete };

struct SOutcome {
    std::string strMessage;  // the one message box, or "" for none
    bool bTestModeOffered;
    EEnd eEnd;
    int nRows;         // -1: no file
    bool bCleanRows;   // the rows are the first ones of the run without a fault
    unsigned nDevice;  // device descriptors open afterwards: physical device, VFD
    // Descriptors the library kept when it refused to close them, while the session lives and
    // once it is gone.
    unsigned nKept = 0;
    unsigned nKeptAfter = 0;
};

enum class EParam { Flags, Counter, Index, Data, SampleTime };

// One upload to sweep: the device, whether it runs in test mode, which object stands for each
// signature parameter and what each block-list call resolves.
struct SSweep {
    const char* pszName;
    const char* pszTag;
    bool bTestMode;
    std::map<std::string, EParam> objects;
    std::vector<std::optional<EParam>> resolves;  // none: a kind the device has no block of
    int nSamples;
    int nOwnCount;  // the count the device holds before test mode seeds it
};

inline const SSweep SWEEPS[] = {
    {"NormalMode",
     "FV-101",
     false,
     {{"SIG_FV101.SIG_FLAGS", EParam::Flags},
      {"SIG_FV101.SIG_COUNTER", EParam::Counter},
      {"SIG_FV101.SIG_INDEX", EParam::Index},
      {"SIG_FV101.SIG_DATA", EParam::Data},
      {"SIG_FV101.SAMPLE_TIME", EParam::SampleTime}},
     {EParam::Flags, EParam::Counter, EParam::Index, EParam::Data, EParam::SampleTime},
     400,
     400},
    {"TestMode",
     "TV-310",
     true,
     {{"TB_TV310.ALERT_KEY", EParam::Flags},
      {"PID_TV310.STRATEGY", EParam::Counter},
      {"TB_TV310.STRATEGY", EParam::Index},
      {"TB_TV310.TAG_DESC", EParam::Data},
      {"PID_TV310.HI_LIM", EParam::SampleTime}},
     {std::nullopt, EParam::Flags, EParam::Counter, EParam::Index, EParam::Data,
      EParam::SampleTime},
     100,
     40},
};

inline void PrintTo(const SSweep& sweep, std::ostream* pOut) {
    *pOut << sweep.pszName;
}

inline SOutcome Complete(const SSweep& sweep) {
    return {"", sweep.bTestMode, EEnd::Complete, sweep.nSamples, true, 2};
}

inline SOutcome CantOpen(unsigned nDevice) {
    return {CANT_OPEN_VFD, false, EEnd::CantOpen, -1, false, nDevice};
}

inline SOutcome Stopped(const SSweep& sweep, const std::string& strMessage) {
    return {strMessage, sweep.bTestMode, EEnd::Stopped, -1, false, 2};
}

inline SOutcome Aborted(const SSweep& sweep, const std::string& strMessage, int nRows) {
    return {strMessage, sweep.bTestMode, EEnd::Aborted, nRows, true, 2};
}

// The message when the parameter's read, or for SIG_INDEX its write, fails.
inline const std::string& UseMessage(EParam eParam) {
    switch (eParam) {
        case EParam::Flags:
            return READ_FLAGS;
        case EParam::Counter:
            return READ_COUNTER;
        case EParam::SampleTime:
            return READ_SAMPLE_TIME;
        case EParam::Index:
            return WRITE_INDEX;
        case EParam::Data:
            break;
    }
    return READ_DATA;
}

// A parameter left without a name fails at its first use.
inline SOutcome Unresolved(const SSweep& sweep, EParam eParam) {
    switch (eParam) {
        case EParam::Flags:
            if (!sweep.bTestMode) {
                SOutcome declined = Stopped(sweep, "");  // the user declines test mode
                declined.bTestModeOffered = true;
                return declined;
            }
            return Stopped(sweep, READ_FLAGS);
        case EParam::Counter:
        case EParam::SampleTime:
            return Stopped(sweep, UseMessage(eParam));
        case EParam::Index:
        case EParam::Data:
            return Aborted(sweep, UseMessage(eParam), 0);
    }
    return {};
}

// A test-mode seed the device did not take: the upload goes on with the device's own value.
inline SOutcome SeedLost(const SSweep& sweep, EParam eParam) {
    SOutcome outcome = Complete(sweep);
    if (eParam == EParam::Counter) {
        outcome.nRows = sweep.nOwnCount;
    } else if (eParam == EParam::SampleTime) {
        outcome.bCleanRows = false;  // the times follow the device's own value
    }
    // SIG_FLAGS keeps the device's own value, which changes the header's first line only.
    return outcome;
}

// The closes are the upload's of the VFD and device an earlier upload left open, then the
// session's of its device and VFD as it goes. Closing a device takes its VFD along, so only a
// refused device close leaves a descriptor open.
inline SOutcome RefusedClose(const SSweep& sweep, int nOrdinal) {
    SOutcome outcome = Complete(sweep);
    if (nOrdinal == 2) {
        outcome.nKept = 1;
        outcome.nKeptAfter = 1;
    } else if (nOrdinal == 3) {
        outcome.nKeptAfter = 1;
    }
    return outcome;
}

// What the upload must end with when this call fails, from what the call is.
inline SOutcome Expected(const SSweep& sweep, const SLoggedCall& call) {
    if (call.strEntry == "nifClose") {
        return RefusedClose(sweep, call.nOrdinal);
    }
    if (call.strEntry == "nifOpenPhysicalDevice") {
        return CantOpen(0);
    }
    if (call.strEntry == "nifGetVFDList") {
        return Complete(sweep);  // the second attempt lists them
    }
    if (call.strEntry == "nifOpenVfd") {
        return CantOpen(1);
    }
    if (call.strEntry == "nifGetBlockList") {
        const std::optional<EParam> resolved = sweep.resolves.at(call.nOrdinal - 1);
        return resolved ? Unresolved(sweep, *resolved) : Complete(sweep);
    }
    const EParam eParam = sweep.objects.at(call.strObject);
    if (call.strEntry == "nifReadObject") {
        if (call.nOrdinal == 1) {
            return Unresolved(sweep, eParam);  // the probe that finds the parameter
        }
        if (eParam == EParam::Data) {
            return Aborted(sweep, READ_DATA, call.nOrdinal - 2);  // sample n follows the probe
        }
        return Stopped(sweep, UseMessage(eParam));
    }
    if (eParam == EParam::Index) {
        return Aborted(sweep, WRITE_INDEX, call.nOrdinal - 1);
    }
    return SeedLost(sweep, eParam);
}
