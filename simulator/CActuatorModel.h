// A spring-and-diaphragm valve actuator driven by a positioner, sampled the way the positioner
// records a signature. The positioner feeds the actuator chamber (top) through a lag; the spring
// case (bottom) is vented and only breathes while the stem moves; the diaphragm carries the
// difference. Friction is static until the stem breaks away and sliding while it moves, so a
// slow ramp shows an opening and a closing net pressure line twice the sliding friction apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CSample.h"

class CActuatorModel {
public:
    struct CConfig {
        double fSpringLowPsi = 3;    // chamber pressure where the stem starts to move
        double fSpringHighPsi = 15;  // ... and where it reaches full travel
        double fSupplyPsi = 20;
        double fStaticFrictionPsi = 0.7;
        double fSlidingFrictionPsi = 0.6;
        double fLagS = 0.25;                // chamber fill time constant
        double fGainPsiPerPercent = 0.3;    // positioner proportional gain
        double fResetPsiPerPercentS = 1.5;  // positioner integral gain
        double fDeadZonePercent = 0;        // travel error the integral ignores
        double fStrokeSpeedPercentS = 150;  // fastest stem travel
        // Spring case pressure per stem speed: the vent's restriction. A narrow vent holds the
        // stem back in a quick slip, so it jumps less far than its friction alone would let it.
        double fBreathingPsiPerPercentS = 0.01;
        double fPressureNoisePsi = 0.02;
        double fPositionNoisePercent = 0.05;
        double fCommandNoisePercent = 0;  // uniform jitter of the command received, +/-
        std::uint32_t nSeed = 7200;
    };

    explicit CActuatorModel(const CConfig& config);

    // One sample per command, taken fSampleTimeS apart, starting at rest at the first command.
    std::vector<CSample> Run(const std::vector<float>& commands, double fSampleTimeS);

    // A slow ramp from low to high travel and back, with short holds at each end.
    static std::vector<float> RampCommands(std::size_t nSamples, double fLowPercent,
                                           double fHighPercent);
    // The levels held one after the other for equal shares of the samples.
    static std::vector<float> StepCommands(std::size_t nSamples, const std::vector<double>& levels);

private:
    double SpringPsi(double fPositionPercent) const;
    double PositionAtSpringPsi(double fPsi) const;
    void Advance(double fCommand, double fStepS);
    void MoveStem(double fStepS);

    CConfig m_config;
    double m_fPosition = 0;
    double m_fTopPsi = 0;
    double m_fBottomPsi = 0;
    double m_fIntegralPsi = 0;
    int m_nDirection = 0;  // +1 opening, -1 closing, 0 stuck
};
