#include "analysis/CStepResponse.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/CHunting.h"
#include "analysis/CNoiseLevel.h"
#include "analysis/CNumberText.h"

namespace {

// The travel before a step is the mean of the last samples before it and the one taken as
// the command changes (still where it was), so a travel still creeping from the step before
// is taken near where it stood; the final travel is the mean of the last tenth of the step.
constexpr std::size_t LEVEL_SAMPLES = 3;
constexpr std::size_t FINAL_SAMPLES = 3;
// A step whose travel still moves on the way of the change between its last two tenths, by
// more than this share of the change (at least the detectable movement), was still on its
// way: its final travel is not known. Coming back from an overshoot is settling.
constexpr double UNSETTLED_SHARE = 0.05;

double Mean(const std::vector<SFileRow>& rows, std::size_t nFrom, std::size_t nUntil) {
    double fSum = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fSum += rows[i].fPosition;
    }
    return fSum / static_cast<double>(nUntil - nFrom);
}

// Samples after nFrom until the travel's progress towards the change reaches fLevel, with the
// share of the last sample interval at which it got there; empty when it never does.
std::optional<double> SamplesUntil(const std::vector<SFileRow>& rows, std::size_t nFrom,
                                   std::size_t nUntil, double fStart, int nDirection,
                                   double fLevel) {
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        const double fProgress = (rows[i].fPosition - fStart) * nDirection;
        if (fProgress >= fLevel) {
            if (i == nFrom) {
                return 0.0;
            }
            const double fBefore = (rows[i - 1].fPosition - fStart) * nDirection;
            const double fShare =
                fProgress > fBefore
                    ? std::clamp((fLevel - fBefore) / (fProgress - fBefore), 0.0, 1.0)
                    : 1.0;
            return static_cast<double>(i - 1 - nFrom) + fShare;
        }
    }
    return std::nullopt;
}

}  // namespace

SStepFigures CStepResponse::Analyze(const SSignature& signature, double fDetectPercent,
                                    std::vector<SNote>& notes) {
    SStepFigures figures;
    figures.fDetectPercent = fDetectPercent;
    const std::vector<SFileRow>& rows = signature.rows;
    std::vector<double> command;
    command.reserve(rows.size());
    for (const SFileRow& row : rows) {
        command.push_back(row.fCommand);
    }
    figures.fCommandStepPercent = CNoiseLevel::StepPercent(command);
    // A step moves the command from the level it held by more than its jitter.
    std::vector<std::size_t> changes;
    double fLevel = command.empty() ? 0 : command.front();
    for (std::size_t i = 1; i < command.size(); ++i) {
        if (std::fabs(command[i] - fLevel) > figures.fCommandStepPercent) {
            changes.push_back(i);
            fLevel = command[i];
        }
    }
    if (changes.empty()) {
        notes.push_back({std::nullopt, std::nullopt,
                         "the command does not change by more than " +
                             CNumberText::Fixed(figures.fCommandStepPercent, 3) +
                             " %, so there is no step to analyse"});
        return figures;
    }
    if (!(signature.fSampleTimeS > 0)) {
        notes.push_back({std::nullopt, std::nullopt,
                         "the sample time cannot be told from the time column, so step times "
                         "cannot be given"});
    }
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const std::size_t nBefore = c == 0 ? 0 : changes[c - 1];
        const std::size_t nUntil = c + 1 < changes.size() ? changes[c + 1] : rows.size();
        figures.steps.push_back(
            Step(signature, changes[c], nUntil, nBefore, fDetectPercent, c, notes));
    }
    // One note for all the steps that do not hunt, rather than one for each.
    if (std::any_of(figures.steps.begin(), figures.steps.end(),
                    [](const SStep& step) { return step.bHunting && !*step.bHunting; })) {
        SNote::AddFor(notes, {EFigure::StepHuntingAmplitudePercent, EFigure::StepHuntingPeriodS},
                      "the travel does not cycle round its final value in the steps that do not "
                      "hunt");
    }
    Summarise(figures);
    return figures;
}

SStep CStepResponse::Step(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                          std::size_t nBefore, double fDetectPercent, std::size_t nIndex,
                          std::vector<SNote>& notes) {
    const std::vector<SFileRow>& rows = signature.rows;
    const double fDt = signature.fSampleTimeS;
    SStep step;
    step.nSample = nFrom;
    step.fTimeS = static_cast<double>(nFrom) * fDt;
    step.fFromPercent = rows[nFrom - 1].fCommand;
    step.fToPercent = rows[nFrom].fCommand;
    step.fTravelFromPercent =
        Mean(rows, nFrom + 1 - std::min(LEVEL_SAMPLES, nFrom + 1 - nBefore), nFrom + 1);
    const std::size_t nLength = nUntil - nFrom;
    const std::size_t nLevel = std::max(FINAL_SAMPLES, nLength / 10);
    if (nLength < 3 * nLevel) {
        // Too short to tell a final value from the way there.
        step.fTravelToPercent = rows[nUntil - 1].fPosition;
        SNote::AddFor(
            notes,
            {EFigure::StepTravelGain, EFigure::StepDeadTimeS, EFigure::StepT63S, EFigure::StepT86S,
             EFigure::StepOvershootPercent, EFigure::StepSettlingTimeS, EFigure::StepHunting,
             EFigure::StepHuntingAmplitudePercent, EFigure::StepHuntingPeriodS},
            "the step has " + std::to_string(nLength) +
                " samples, too few to tell the final travel from the way there",
            nIndex);
        return step;
    }
    if (Hunts(signature, nFrom, nUntil, nIndex, step, notes)) {
        return step;
    }
    step.fTravelToPercent = Mean(rows, nUntil - nLevel, nUntil);
    const double fChange = step.fTravelToPercent - step.fTravelFromPercent;
    step.fTravelGain = fChange / (step.fToPercent - step.fFromPercent);
    const double fSize = std::fabs(fChange);
    const double fBand = std::max(SETTLED_SHARE * fSize, fDetectPercent);
    const double fDrift = step.fTravelToPercent - Mean(rows, nUntil - 2 * nLevel, nUntil - nLevel);
    if (fDrift * fChange > 0 &&
        std::fabs(fDrift) > std::max(UNSETTLED_SHARE * fSize, fDetectPercent)) {
        step.fTravelGain.reset();
        SNote::AddFor(
            notes,
            {EFigure::StepTravelGain, EFigure::StepDeadTimeS, EFigure::StepT63S, EFigure::StepT86S,
             EFigure::StepOvershootPercent, EFigure::StepSettlingTimeS},
            "the travel is still moving the way of the change at the end of the step: "
            "it has not settled",
            nIndex);
        return step;
    }
    const std::initializer_list<EFigure> times = {EFigure::StepDeadTimeS, EFigure::StepT63S,
                                                  EFigure::StepT86S, EFigure::StepOvershootPercent,
                                                  EFigure::StepSettlingTimeS};
    if (std::fabs(step.fToPercent - step.fFromPercent) < fDetectPercent) {
        const std::string strNote =
            "the step of " + CNumberText::Fixed(std::fabs(step.fToPercent - step.fFromPercent), 3) +
            " % is smaller than the travel's noise lets one see (the detectable movement is " +
            CNumberText::Fixed(fDetectPercent, 3) + " %)";
        step.fTravelGain.reset();
        SNote::AddFor(notes, {EFigure::StepTravelGain}, strNote, nIndex);
        SNote::AddFor(notes, times, strNote, nIndex);
        return step;
    }
    if (fSize < fDetectPercent) {
        SNote::AddFor(notes, times,
                      "the travel does not follow the command by the detectable movement", nIndex);
        return step;
    }
    if (!(fDt > 0)) {
        SNote::AddFor(notes, times, "the file gives no sample time", nIndex);
        return step;
    }
    const int nDirection = fChange > 0 ? 1 : -1;
    const double fStart = step.fTravelFromPercent;
    auto timeOf = [&](std::optional<double> samples) -> std::optional<double> {
        return samples ? std::optional<double>(*samples * fDt) : std::nullopt;
    };
    step.fDeadTimeS = timeOf(SamplesUntil(rows, nFrom, nUntil, fStart, nDirection, fDetectPercent));
    // Moved by the first sample after the change: all the file says is that the dead time is
    // shorter than one sample time, which is the bound given.
    if (step.fDeadTimeS && *step.fDeadTimeS <= fDt) {
        step.fDeadTimeS = fDt;
        step.bDeadTimeBelowSample = true;
    }
    step.fT63S = timeOf(SamplesUntil(rows, nFrom, nUntil, fStart, nDirection, 0.63 * fSize));
    step.fT86S = timeOf(SamplesUntil(rows, nFrom, nUntil, fStart, nDirection, 0.865 * fSize));
    for (const auto& [eFigure, pTime] :
         {std::pair{EFigure::StepDeadTimeS, &step.fDeadTimeS},
          std::pair{EFigure::StepT63S, &step.fT63S}, std::pair{EFigure::StepT86S, &step.fT86S}}) {
        if (!*pTime) {
            notes.push_back({eFigure, nIndex, "the travel does not get there within the step"});
        }
    }

    double fPeak = 0;
    std::size_t nLastOutside = nFrom;
    bool bEverOutside = false;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fPeak = std::max(fPeak, (rows[i].fPosition - step.fTravelToPercent) * nDirection);
        if (std::fabs(rows[i].fPosition - step.fTravelToPercent) > fBand) {
            nLastOutside = i;
            bEverOutside = true;
        }
    }
    // Overshoot within the noise is no overshoot.
    step.fOvershootPercent = fPeak > fDetectPercent ? 100 * fPeak / fSize : 0.0;
    // Outside the band at the last sample: not settled within the step.
    if (nLastOutside + 1 < nUntil || !bEverOutside) {
        step.fSettlingTimeS =
            bEverOutside ? static_cast<double>(nLastOutside + 1 - nFrom) * fDt : 0.0;
    } else {
        notes.push_back({EFigure::StepSettlingTimeS, nIndex,
                         "the travel is outside the settling band at the end of the step"});
    }
    return step;
}

bool CStepResponse::Hunts(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                          std::size_t nIndex, SStep& step, std::vector<SNote>& notes) {
    // The first third of a step is the way to the new travel; a limit cycle shows after it.
    std::vector<double> travel;
    travel.reserve(nUntil - nFrom);
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        travel.push_back(signature.rows[i].fPosition);
    }
    const std::optional<SHunting> hunting =
        CHunting::Find(travel, travel.size() / 3, travel.size(), signature.fSampleTimeS);
    step.bHunting = hunting.has_value();
    if (!hunting) {
        return false;
    }
    step.fHuntingAmplitudePercent = hunting->fAmplitudePercent;
    step.fHuntingPeriodS = hunting->fPeriodS;
    step.fTravelToPercent = hunting->fLevelPercent;
    const std::string strNote =
        "the travel hunts round " + CNumberText::Fixed(hunting->fLevelPercent, 1) + " % (" +
        CNumberText::Fixed(hunting->fAmplitudePercent, 2) + " % either way, every " +
        CNumberText::Fixed(hunting->fPeriodS, 2) +
        " s): it never settles, so the response has no final travel to be timed against";
    SNote::AddFor(notes,
                  {EFigure::StepTravelGain, EFigure::StepDeadTimeS, EFigure::StepT63S,
                   EFigure::StepT86S, EFigure::StepOvershootPercent, EFigure::StepSettlingTimeS},
                  strNote, nIndex);
    return true;
}

void CStepResponse::Summarise(SStepFigures& figures) {
    auto mean = [&](std::optional<double> SStep::*pField) -> std::optional<double> {
        double fSum = 0;
        std::size_t n = 0;
        for (const SStep& step : figures.steps) {
            if (step.*pField) {
                fSum += *(step.*pField);
                ++n;
            }
        }
        return n == 0 ? std::nullopt : std::optional<double>(fSum / static_cast<double>(n));
    };
    auto largest = [&](std::optional<double> SStep::*pField) -> std::optional<double> {
        std::optional<double> result;
        for (const SStep& step : figures.steps) {
            if (step.*pField && (!result || *(step.*pField) > *result)) {
                result = step.*pField;
            }
        }
        return result;
    };
    figures.fDeadTimeS = mean(&SStep::fDeadTimeS);
    figures.fT63S = mean(&SStep::fT63S);
    figures.fT86S = mean(&SStep::fT86S);
    figures.fTravelGain = mean(&SStep::fTravelGain);
    figures.fOvershootPercent = largest(&SStep::fOvershootPercent);
    figures.fSettlingTimeS = largest(&SStep::fSettlingTimeS);
    // Bounds only: the mean of bounds is a bound too.
    figures.bDeadTimeBelowSample =
        figures.fDeadTimeS &&
        std::all_of(figures.steps.begin(), figures.steps.end(), [](const SStep& step) {
            return !step.fDeadTimeS || step.bDeadTimeBelowSample;
        });
}
