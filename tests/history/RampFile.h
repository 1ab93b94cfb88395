// A ramp signature file as the upload writes it, made without a bus: the command runs 0 to 100 %
// and back, the travel follows it, and the net pressure is the spring's line plus the friction
// on the way up and minus it on the way down, with a little noise. Quick enough to make a
// plant's worth of files for the benchmark.
#pragma once

#include <string>

struct SRampFile {
    std::string strDate = "01/15/24";  // mm/dd/yy
    double fFrictionPsi = 0.6;
    double fLowPsi = 3;
    double fHighPsi = 15;
    int nSamples = 400;
    unsigned nSeed = 1;
};

std::string RampFileBytes(const SRampFile& ramp);
