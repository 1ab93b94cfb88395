// Ramp signatures of a physics of its own, for truths that do not come from the stand-in's
// model: the chamber pressure is ramped open loop (no positioner) through a fill lag over a
// stem of small mass with a spring, viscous damping and friction that falls from breakaway at
// rest to sliding once the stem moves faster than a few % per second (a Stribeck curve). A slow
// stem meets nearly its breakaway friction again and stops, so it slips once the excess of net
// pressure over the spring reaches breakaway and comes to rest when it has fallen back to about
// the sliding friction; moving up it swells the chamber, which drops the pressure, so a slip
// ends after about (breakaway - sliding) / (spring rate + swelling) of travel. The file is
// written as text here, not by the upload's writer.
#pragma once

#include <cstddef>
#include <string>

struct SStickyStem {
    double fSpringLowPsi = 6;  // net pressure at 0 % and 100 % travel
    double fSpringHighPsi = 30;
    double fBreakawayPsi = 1.5;
    double fSlidingPsi = 0.9;
    double fDampingPsiPerPercentS = 0.001;
    double fStribeckPercentS = 5;       // the speed over which friction falls to sliding
    double fSwellPsiPerPercent = 0.02;  // chamber pressure lost per % of travel upwards
    double fFillLagS = 0.2;
    double fSampleTimeS = 0.1;
    std::size_t nSamples = 1200;
    double fTravelNoisePercent = 0.05;  // uniform, plus or minus
    double fPressureNoisePsi = 0.01;
    unsigned nSeed = 1;

    double SpringRatePsiPerPercent() const { return (fSpringHighPsi - fSpringLowPsi) / 100; }
    // The travel of one slip.
    double JumpPercent() const {
        return (fBreakawayPsi - fSlidingPsi) / (SpringRatePsiPerPercent() + fSwellPsiPerPercent);
    }
};

class CStickyStemRamp {
public:
    // Writes the ramp as a signature file with pressures; false when it cannot be written.
    static bool Write(const std::string& strPath, const SStickyStem& stem);
};
