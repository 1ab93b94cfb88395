#include "analysis/CHunting.h"

#include <algorithm>
#include <cmath>

#include "analysis/CNoiseLevel.h"

std::optional<SHunting> CHunting::Find(const std::vector<double>& travel, std::size_t nFrom,
                                       std::size_t nUntil, double fSampleTimeS) {
    if (nUntil <= nFrom + 4 || !(fSampleTimeS > 0)) {
        return std::nullopt;
    }
    const double fDetectPercent = std::max(
        MIN_TRIGGER_PERCENT, 5 * CNoiseLevel::QuietSigma(std::vector<double>(
                                     travel.begin() + static_cast<std::ptrdiff_t>(nFrom),
                                     travel.begin() + static_cast<std::ptrdiff_t>(nUntil))));
    double fSum = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fSum += travel[i];
    }
    const double fLevel = fSum / static_cast<double>(nUntil - nFrom);
    // Each crossing of the level (at the moment the travel passes it, between two samples) and
    // the furthest excursion of each swing between crossings.
    std::vector<double> crossings;
    std::vector<double> extremes;
    int nSide = 0;
    double fExtreme = 0;
    std::size_t nLastOnLevelSide = nFrom;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        const double fOff = travel[i] - fLevel;
        const int nNow = fOff > fDetectPercent ? 1 : fOff < -fDetectPercent ? -1 : 0;
        if (nNow != 0 && nNow != nSide) {
            if (nSide != 0) {
                extremes.push_back(fExtreme);
                // Where it passed the level on the way here.
                std::size_t k = i;
                while (k > nLastOnLevelSide && (travel[k - 1] - fLevel) * nNow > 0) {
                    --k;
                }
                const double fBefore = travel[k > nFrom ? k - 1 : k] - fLevel;
                const double fAfter = travel[k] - fLevel;
                const double fShare = fAfter != fBefore ? fBefore / (fBefore - fAfter) : 0;
                crossings.push_back(static_cast<double>(k) - 1 + std::clamp(fShare, 0.0, 1.0));
            }
            nSide = nNow;
            fExtreme = 0;
        }
        if (nSide != 0 && fOff * nSide > fExtreme) {
            fExtreme = fOff * nSide;
        }
        if (nNow != 0) {
            nLastOnLevelSide = i;
        }
    }
    // Two crossings a cycle.
    if (crossings.size() < 2 * MIN_CYCLES) {
        return std::nullopt;
    }
    // The swing from one extreme to the next, of the whole swings between crossings.
    std::vector<double> swings;
    for (std::size_t e = 1; e < extremes.size(); ++e) {
        swings.push_back(extremes[e - 1] + extremes[e]);
    }
    if (swings.empty() || swings.back() < STEADY_SHARE * swings.front()) {
        return std::nullopt;
    }
    SHunting hunting;
    hunting.fLevelPercent = fLevel;
    double fSwings = 0;
    for (double fSwing : swings) {
        fSwings += fSwing;
    }
    hunting.fAmplitudePercent = fSwings / static_cast<double>(swings.size()) / 2;
    hunting.nCycles = (crossings.size() - 1) / 2;
    hunting.fPeriodS = 2 * (crossings.back() - crossings.front()) /
                       static_cast<double>(crossings.size() - 1) * fSampleTimeS;
    return hunting;
}
