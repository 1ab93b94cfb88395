// One slip of a stem that sticks: the travel it stood at, the travel it jumped to, and the net
// pressure at the moment it broke away and at the moment it came to rest.
#pragma once

#include <cstddef>

struct SSlip {
    std::size_t nSample = 0;  // first sample at rest after the slip
    int nDirection = 0;       // +1 opening, -1 closing
    double fFromPercent = 0;  // travel while stuck before, and after
    double fToPercent = 0;
    double fBreakPsi = 0;  // net pressure as the stem broke away
    double fRestPsi = 0;   // ... and as it came to rest
};
