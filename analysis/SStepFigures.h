// Figures of the travel's response to each change of the command.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct SStep {
    std::size_t nSample = 0;  // first sample with the new command
    double fTimeS = 0;
    double fFromPercent = 0;  // command before and after
    double fToPercent = 0;
    double fTravelFromPercent = 0;
    double fTravelToPercent = 0;  // final travel: the mean at the end of the step
    // Times from the command change. Empty where the step cannot show them (the travel did not
    // move, or had not got there before the next step).
    std::optional<double> fDeadTimeS;
    std::optional<double> fT63S;
    std::optional<double> fT86S;
    std::optional<double> fOvershootPercent;  // of the travel change
    std::optional<double> fTravelGain;        // travel change over command change
    std::optional<double> fSettlingTimeS;
    // The travel moved detectably within one sample time: fDeadTimeS holds that sample time,
    // a bound the dead time is below.
    bool bDeadTimeBelowSample = false;
    // The travel cycling round its final value: half its mean peak-to-peak swing and the mean
    // time of one cycle. A hunting step has no T63, T86, overshoot or settling time.
    std::optional<bool> bHunting;
    std::optional<double> fHuntingAmplitudePercent;
    std::optional<double> fHuntingPeriodS;
};

struct SStepFigures {
    std::vector<SStep> steps;
    // Over the steps that have each figure: means, and the largest overshoot and settling time.
    std::optional<double> fDeadTimeS;
    std::optional<double> fT63S;
    std::optional<double> fT86S;
    std::optional<double> fOvershootPercent;
    std::optional<double> fTravelGain;
    std::optional<double> fSettlingTimeS;
    bool bDeadTimeBelowSample = false;  // every step's dead time is below one sample time
    double fDetectPercent = 0;          // the travel movement counted as detectable
    double fCommandStepPercent = 0;     // the command change counted as a step
};
