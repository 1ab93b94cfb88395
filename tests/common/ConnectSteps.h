// Connect's four steps: the library call each makes, the message it shows when that call
// fails, the calls made up to and including it, and the descriptors the steps before it left
// open. One table for every suite that fails them: the session, the dialog, the console program.
#pragma once

#include <ostream>

struct SConnectStep {
    const char* pszEntry;
    const char* pszMessage;
    unsigned nCallsMade;
    unsigned nOpenBefore;
};

inline constexpr SConnectStep CONNECT_STEPS[] = {
    {"nifOpenSession", "OpenSession error", 1, 0},
    {"nifGetInterfaceList", "GetInterfaceList error", 2, 1},
    {"nifOpenLink", "OpenLink error", 3, 1},
    {"nifGetDeviceList", "GetDeviceList error", 4, 2},
};

inline void PrintTo(const SConnectStep& step, std::ostream* pOut) {
    *pOut << step.pszEntry;
}
