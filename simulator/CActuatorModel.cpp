#include "CActuatorModel.h"

#include <algorithm>
#include <cmath>

#include "CXorShift.h"

namespace {

constexpr double MAX_STEP_S = 0.001;
constexpr double BREATHING_LAG_S = 0.05;

}  // namespace

CActuatorModel::CActuatorModel(const CConfig& config) : m_config(config) {}

double CActuatorModel::SpringPsi(double fPositionPercent) const {
    const double fRange = m_config.fSpringHighPsi - m_config.fSpringLowPsi;
    return m_config.fSpringLowPsi + fRange * fPositionPercent / 100.0;
}

double CActuatorModel::PositionAtSpringPsi(double fPsi) const {
    const double fRange = m_config.fSpringHighPsi - m_config.fSpringLowPsi;
    return (fPsi - m_config.fSpringLowPsi) * 100.0 / fRange;
}

std::vector<CSample> CActuatorModel::Run(const std::vector<float>& commands, double fSampleTimeS) {
    std::vector<CSample> samples;
    samples.reserve(commands.size());
    if (commands.empty()) {
        return samples;
    }
    CXorShift noise(m_config.nSeed);
    m_fPosition = std::clamp<double>(commands.front(), 0.0, 100.0);
    m_fTopPsi = SpringPsi(m_fPosition);
    m_fBottomPsi = 0;
    m_fIntegralPsi = 0;
    m_nDirection = 0;
    const int nSteps = std::max(1, static_cast<int>(std::ceil(fSampleTimeS / MAX_STEP_S)));
    const double fStepS = fSampleTimeS / nSteps;
    for (float fGiven : commands) {
        // The command as the positioner receives it, jitter included.
        const float fCommand =
            m_config.fCommandNoisePercent > 0
                ? static_cast<float>(fGiven + m_config.fCommandNoisePercent * noise.Symmetric())
                : fGiven;
        CSample sample;
        sample.fCommand = fCommand;
        sample.fPosition =
            static_cast<float>(m_fPosition + m_config.fPositionNoisePercent * noise.Bell());
        sample.fTopPsi = static_cast<float>(m_fTopPsi + m_config.fPressureNoisePsi * noise.Bell());
        sample.fBottomPsi =
            static_cast<float>(m_fBottomPsi + m_config.fPressureNoisePsi * noise.Bell());
        samples.push_back(sample);
        for (int i = 0; i < nSteps; ++i) {
            Advance(fCommand, fStepS);
        }
    }
    return samples;
}

void CActuatorModel::Advance(double fCommand, double fStepS) {
    // Positioner: spring feed-forward plus PI on the travel error, clamped to the supply.
    const double fError = fCommand - m_fPosition;
    const double fWindupPsi = 2 * m_config.fStaticFrictionPsi + 1.0;
    // Within its dead zone the integral holds, as positioners' do: a stem that sticks a little
    // off the command stays there instead of being walked round it for ever.
    if (std::fabs(fError) > m_config.fDeadZonePercent) {
        m_fIntegralPsi =
            std::clamp(m_fIntegralPsi + m_config.fResetPsiPerPercentS * fError * fStepS,
                       -fWindupPsi, fWindupPsi);
    }
    const double fDemandPsi =
        std::clamp(SpringPsi(fCommand) + m_config.fGainPsiPerPercent * fError + m_fIntegralPsi, 0.0,
                   m_config.fSupplyPsi);
    m_fTopPsi += (fDemandPsi - m_fTopPsi) * fStepS / m_config.fLagS;

    const double fBefore = m_fPosition;
    MoveStem(fStepS);
    const double fSpeed = (m_fPosition - fBefore) / fStepS;
    m_fBottomPsi +=
        (m_config.fBreathingPsiPerPercentS * fSpeed - m_fBottomPsi) * fStepS / BREATHING_LAG_S;
}

void CActuatorModel::MoveStem(double fStepS) {
    // The diaphragm carries the chamber's pressure less the spring case's.
    const double fDiaphragmPsi = m_fTopPsi - m_fBottomPsi;
    const double fNetPsi = fDiaphragmPsi - SpringPsi(m_fPosition);
    if (m_nDirection == 0) {
        if (fNetPsi > m_config.fStaticFrictionPsi) {
            m_nDirection = 1;
        } else if (fNetPsi < -m_config.fStaticFrictionPsi) {
            m_nDirection = -1;
        } else {
            return;
        }
    }
    // While sliding the stem sits where the net force equals the sliding friction.
    const double fTarget =
        PositionAtSpringPsi(fDiaphragmPsi - m_nDirection * m_config.fSlidingFrictionPsi);
    const double fMaxTravel = m_config.fStrokeSpeedPercentS * fStepS;
    if ((fTarget - m_fPosition) * m_nDirection <= 0) {
        m_nDirection = 0;
        return;
    }
    const double fMoved = std::min(std::fabs(fTarget - m_fPosition), fMaxTravel);
    m_fPosition += m_nDirection * fMoved;
    if (m_fPosition <= 0 || m_fPosition >= 100) {
        m_fPosition = std::clamp(m_fPosition, 0.0, 100.0);
        m_nDirection = 0;
    }
}

std::vector<float> CActuatorModel::RampCommands(std::size_t nSamples, double fLowPercent,
                                                double fHighPercent) {
    // Shares of the samples: hold, up, hold, down, hold.
    const std::size_t nHold = nSamples / 20;
    const std::size_t nTop = nSamples / 10;
    const std::size_t nUp = (nSamples - 2 * nHold - nTop) / 2;
    std::vector<float> commands;
    commands.reserve(nSamples);
    auto rampTo = [&](double fFrom, double fTo, std::size_t nCount) {
        for (std::size_t i = 0; i < nCount; ++i) {
            commands.push_back(static_cast<float>(fFrom + (fTo - fFrom) * (i + 1) / nCount));
        }
    };
    commands.insert(commands.end(), nHold, static_cast<float>(fLowPercent));
    rampTo(fLowPercent, fHighPercent, nUp);
    commands.insert(commands.end(), nTop, static_cast<float>(fHighPercent));
    rampTo(fHighPercent, fLowPercent, nUp);
    commands.resize(nSamples, static_cast<float>(fLowPercent));
    return commands;
}

std::vector<float> CActuatorModel::StepCommands(std::size_t nSamples,
                                                const std::vector<double>& levels) {
    std::vector<float> commands;
    commands.reserve(nSamples);
    if (levels.empty()) {
        return std::vector<float>(nSamples, 0.0f);
    }
    for (std::size_t i = 0; i < nSamples; ++i) {
        commands.push_back(static_cast<float>(levels[i * levels.size() / nSamples]));
    }
    return commands;
}
