#include "CStickyStemRamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

constexpr double STEP_S = 0.00002;
// The stem's mass as the time it takes the damping to stop it.
constexpr double MASS_TIME_S = 0.001;

class CNoise {
public:
    explicit CNoise(unsigned nSeed) : m_nState(nSeed * 2654435761u + 1) {}
    // Uniform in [-1, 1).
    double Next() {
        m_nState = m_nState * 1664525u + 1013904223u;
        return static_cast<double>(m_nState >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t m_nState;
};

struct SStem {
    double fTravel = 0;
    double fChamber = 0;
    double fSpeed = 0;  // % per second; 0 while stuck
};

// The commanded chamber pressure: hold, up, hold, down, hold, from a little below the spring's
// start to a little above its end, so friction cannot keep the stem off either stop.
double Commanded(const SStickyStem& stem, double fShare) {
    const double fLow = stem.fSpringLowPsi - 2 * stem.fBreakawayPsi;
    const double fHigh = stem.fSpringHighPsi + 2 * stem.fBreakawayPsi;
    const double fHold = 0.05;
    const double fTop = 0.08;
    const double fRamp = (1 - 2 * fHold - fTop) / 2;
    if (fShare < fHold) {
        return fLow;
    }
    if (fShare < fHold + fRamp) {
        return fLow + (fHigh - fLow) * (fShare - fHold) / fRamp;
    }
    if (fShare < fHold + fRamp + fTop) {
        return fHigh;
    }
    if (fShare < fHold + 2 * fRamp + fTop) {
        return fHigh - (fHigh - fLow) * (fShare - fHold - fRamp - fTop) / fRamp;
    }
    return fLow;
}

void Advance(const SStickyStem& stem, double fCommandedPsi, SStem& state) {
    const double fRate = stem.SpringRatePsiPerPercent();
    state.fChamber += (fCommandedPsi - state.fChamber) * STEP_S / stem.fFillLagS;
    const double fExcess = state.fChamber - (stem.fSpringLowPsi + fRate * state.fTravel);
    if (state.fSpeed == 0) {
        const bool bAtTop = state.fTravel >= 100 && fExcess > 0;
        const bool bAtBottom = state.fTravel <= 0 && fExcess < 0;
        if (std::fabs(fExcess) <= stem.fBreakawayPsi || bAtTop || bAtBottom) {
            return;
        }
    }
    const double fWay = state.fSpeed != 0 ? (state.fSpeed > 0 ? 1 : -1) : (fExcess > 0 ? 1 : -1);
    const double fFriction =
        stem.fSlidingPsi + (stem.fBreakawayPsi - stem.fSlidingPsi) *
                               std::exp(-std::fabs(state.fSpeed) / stem.fStribeckPercentS);
    const double fForce = fExcess - fWay * fFriction - stem.fDampingPsiPerPercentS * state.fSpeed;
    const double fMass = stem.fDampingPsiPerPercentS * MASS_TIME_S;
    const double fSpeed = state.fSpeed + fForce / fMass * STEP_S;
    // Friction can stop the stem, never drive it back.
    if (fSpeed * fWay <= 0) {
        state.fSpeed = 0;
        return;
    }
    state.fSpeed = fSpeed;
    const double fBefore = state.fTravel;
    state.fTravel = std::clamp(state.fTravel + state.fSpeed * STEP_S, 0.0, 100.0);
    state.fChamber -= stem.fSwellPsiPerPercent * (state.fTravel - fBefore);
    if (state.fTravel <= 0 || state.fTravel >= 100) {
        state.fSpeed = 0;
    }
}

}  // namespace

bool CStickyStemRamp::Write(const std::string& strPath, const SStickyStem& stem) {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    // LF line ends and four decimals: a tool of another make.
    file << "Pelto 7200 ramp signature\n1.0\n06/30/26\n0.0\nKestrio\n"
            "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\n";
    CNoise noise(stem.nSeed);
    SStem state;
    state.fChamber = Commanded(stem, 0);
    const auto nStepsPerSample = static_cast<std::size_t>(std::lround(stem.fSampleTimeS / STEP_S));
    const double fTotalS = static_cast<double>(stem.nSamples) * stem.fSampleTimeS;
    const double fRate = stem.SpringRatePsiPerPercent();
    for (std::size_t n = 0; n < stem.nSamples; ++n) {
        const double fTime = static_cast<double>(n) * stem.fSampleTimeS;
        // The command as the travel the commanded pressure would give a stem without friction.
        const double fCommand = (Commanded(stem, fTime / fTotalS) - stem.fSpringLowPsi) / fRate;
        char szRow[160];
        std::snprintf(szRow, sizeof szRow, "%.2f,%.4f,%.4f,%.4f,%.4f\n", fTime, fCommand,
                      state.fTravel + stem.fTravelNoisePercent * noise.Next(),
                      state.fChamber + stem.fPressureNoisePsi * noise.Next(),
                      stem.fPressureNoisePsi * noise.Next());
        file << szRow;
        for (std::size_t k = 0; k < nStepsPerSample; ++k) {
            const double fAt = fTime + static_cast<double>(k) * STEP_S;
            Advance(stem, Commanded(stem, fAt / fTotalS), state);
        }
    }
    return static_cast<bool>(file.flush());
}
