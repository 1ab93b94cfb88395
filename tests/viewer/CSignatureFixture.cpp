#include "CSignatureFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "upload/CSignatureFile.h"
#include "upload/SignatureFlags.h"

namespace {
const std::vector<double> g_stepLevels{20, 25, 20, 35, 50, 75, 50};
constexpr double g_fBottomPsi = 0.1;
constexpr double g_fTravelLagPercent = 0.4;  // how far travel trails the command on a ramp
}  // namespace

double CSignatureFixture::RampCommand(int nIndex, int nSamples) {
    // Up, then down, with a short hold at the top.
    const double fShare = static_cast<double>(nIndex) / std::max(1, nSamples - 1);
    const double fRise = 0.48;
    if (fShare < fRise)
        return 100 * fShare / fRise;
    if (fShare < 1 - fRise)
        return 100;
    return 100 * (1 - fShare) / fRise;
}

double CSignatureFixture::StepCommand(int nIndex, int nSamples, int nChanges) {
    if (nChanges > 0) {
        const long long nLevel = static_cast<long long>(nIndex) * (nChanges + 1) / nSamples;
        return nLevel % 2 == 0 ? 40 : 45;
    }
    const std::size_t nLevel = static_cast<std::size_t>(nIndex) * g_stepLevels.size() /
                               static_cast<std::size_t>(std::max(1, nSamples));
    return g_stepLevels[std::min(nLevel, g_stepLevels.size() - 1)];
}

bool CSignatureFixture::Write(const std::string& strPath, const SFixturePlan& plan) {
    CSignatureFile file;
    std::uint8_t nFlags = SIGFLAG_COMPLETE;
    if (plan.bRamp)
        nFlags |= SIGFLAG_RAMP;
    if (plan.bPressure)
        nFlags |= SIGFLAG_PRESSURE;
    if (!file.Create(strPath) ||
        !file.WriteHeader(nFlags, SDate{plan.nYear, plan.nMonth, plan.nDay}))
        return false;
    const double fSpringPerPercent = (plan.fSpringHighPsi - plan.fSpringLowPsi) / 100;
    double fFrom = StepCommand(0, plan.nSamples, plan.nChanges);
    double fChangedAtS = 0;
    double fTravelAtChange = fFrom;
    for (int i = 0; i < plan.nSamples; ++i) {
        const double fTime = static_cast<double>(plan.fSampleTimeS) * i;
        SSignatureSample sample;
        // A small, repeatable wobble so the lines are not perfectly straight.
        const double fWobble = 0.01 * std::sin(i * 0.7);
        double fPosition = 0;
        int nDirection = 0;
        if (plan.bRamp) {
            const double fCommand = RampCommand(i, plan.nSamples);
            const double fNext = RampCommand(i + 1, plan.nSamples);
            nDirection = fNext > fCommand ? 1 : (fNext < fCommand ? -1 : 0);
            fPosition = std::clamp(fCommand - nDirection * g_fTravelLagPercent, 0.0, 100.0);
            sample.fCommand = static_cast<float>(fCommand);
        } else {
            const double fCommand = StepCommand(i, plan.nSamples, plan.nChanges);
            if (fCommand != fFrom && i > 0) {
                fTravelAtChange = fFrom;
                fChangedAtS = fTime;
            }
            const double fSince = fTime - fChangedAtS - plan.fDeadTimeS;
            const double fShare = fSince <= 0 ? 0 : 1 - std::exp(-fSince / plan.fLagS);
            fPosition = i == 0 ? fCommand : fTravelAtChange + (fCommand - fTravelAtChange) * fShare;
            if (fCommand != fFrom)
                fFrom = fCommand;
            sample.fCommand = static_cast<float>(fCommand);
        }
        sample.fPosition = static_cast<float>(fPosition + fWobble);
        const double fNet =
            plan.fSpringLowPsi + fSpringPerPercent * fPosition + nDirection * plan.fFrictionPsi;
        sample.fTopPressure = static_cast<float>(fNet + g_fBottomPsi + fWobble);
        sample.fBottomPressure = static_cast<float>(g_fBottomPsi);
        file.BeginRow(plan.fSampleTimeS, i);
        if (!file.EndRow(sample))
            return false;
    }
    return file.Close();
}

bool CSignatureFixture::WriteText(const std::string& strPath, const std::string& strText) {
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    return std::fclose(pFile) == 0 && bWritten;
}
