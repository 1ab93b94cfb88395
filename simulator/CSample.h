// One sample of a valve signature as the device records it.
#pragma once

struct CSample {
    float fCommand = 0;    // percent
    float fPosition = 0;   // percent
    float fTopPsi = 0;     // actuator chamber
    float fBottomPsi = 0;  // spring case
};
