#include "analysis/CFigureListBuilder.h"

#include <algorithm>
#include <cmath>

#include "analysis/CFigureCatalogue.h"

void CFigureListBuilder::Build(SAnalysis& analysis, const SActuator& actuator) {
    SFigureList& list = analysis.figures;
    list = SFigureList();
    const std::vector<SStep> noSteps;
    const std::vector<SReversal> noReversals;
    const std::vector<SStep>& steps = analysis.step ? analysis.step->steps : noSteps;
    const std::vector<SReversal>& reversals =
        analysis.travel ? analysis.travel->reversals : noReversals;
    list.steps.resize(steps.size());
    list.reversals.resize(reversals.size());
    for (const SFigureInfo& info : CFigureCatalogue::All()) {
        const bool bRampFigure = info.eNeeds != EFigureNeeds::Step;
        if (bRampFigure != analysis.bRamp) {
            continue;
        }
        const bool bOffered = Offered(info, analysis, actuator);
        switch (info.eScope) {
            case EFigureScope::File:
            case EFigureScope::Summary:
                list.file.push_back({&info,
                                     FileValue(analysis, info.eFigure),
                                     std::nullopt,
                                     bOffered,
                                     std::nullopt,
                                     {}});
                break;
            case EFigureScope::Step:
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    list.steps[i].push_back(
                        {&info, StepValue(steps[i], info.eFigure), i, bOffered, std::nullopt, {}});
                }
                break;
            case EFigureScope::Reversal:
                for (std::size_t i = 0; i < reversals.size(); ++i) {
                    list.reversals[i].push_back({&info,
                                                 ReversalValue(reversals[i], info.eFigure),
                                                 i,
                                                 bOffered,
                                                 std::nullopt,
                                                 {}});
                }
                break;
        }
    }
    DropNonFinite(list, analysis.notes);
    NoteEmptySummary(list, analysis.notes);
    MarkBounds(analysis, list);
    AttachNotes(analysis.notes, list);
}

// The last guard: an infinity or a NaN that an overflow left in a figure is no value.
void CFigureListBuilder::DropNonFinite(SFigureList& list, std::vector<SNote>& notes) {
    auto drop = [&notes](std::vector<SFigure>& row) {
        for (SFigure& figure : row) {
            if (figure.value && !std::isfinite(*figure.value)) {
                figure.value.reset();
                notes.push_back({figure.pInfo->eFigure, figure.index,
                                 "the values are too large to form the figure"});
            }
        }
    };
    drop(list.file);
    for (std::vector<SFigure>& row : list.steps) {
        drop(row);
    }
    for (std::vector<SFigure>& row : list.reversals) {
        drop(row);
    }
}

// A summary figure no step has, and no note explains yet: the steps' own notes say why.
void CFigureListBuilder::NoteEmptySummary(const SFigureList& list, std::vector<SNote>& notes) {
    const char* pszWhy =
        list.steps.empty() ? "the signature has no step" : "none of the steps has it";
    for (const SFigure& figure : list.file) {
        const bool bNoted = std::any_of(notes.begin(), notes.end(), [&figure](const SNote& note) {
            return note.figure == figure.pInfo->eFigure && !note.step;
        });
        if (figure.pInfo->eScope == EFigureScope::Summary && !figure.value && !bNoted) {
            notes.push_back({figure.pInfo->eFigure, std::nullopt, pszWhy});
        }
    }
}

void CFigureListBuilder::MarkBounds(const SAnalysis& analysis, SFigureList& list) {
    if (!analysis.step) {
        return;
    }
    for (std::size_t i = 0; i < analysis.step->steps.size() && i < list.steps.size(); ++i) {
        SFigure* pFigure = SFigureList::Find(list.steps[i], EFigure::StepDeadTimeS);
        if (pFigure && analysis.step->steps[i].bDeadTimeBelowSample) {
            pFigure->bBelow = true;
        }
    }
    SFigure* pSummary = SFigureList::Find(list.file, EFigure::SummaryDeadTimeS);
    if (pSummary && analysis.step->bDeadTimeBelowSample) {
        pSummary->bBelow = true;
    }
}

bool CFigureListBuilder::Offered(const SFigureInfo& info, const SAnalysis& analysis,
                                 const SActuator& actuator) {
    switch (info.eNeeds) {
        case EFigureNeeds::Ramp:
            return analysis.bRamp;
        case EFigureNeeds::Pressure:
            return analysis.bRamp && analysis.bPressure;
        case EFigureNeeds::Area:
            return analysis.bRamp && analysis.bPressure && actuator.fAreaIn2.has_value();
        case EFigureNeeds::AreaAndStroke:
            return analysis.bRamp && analysis.bPressure && actuator.fAreaIn2.has_value() &&
                   actuator.fStrokeIn.has_value();
        case EFigureNeeds::Step:
            return !analysis.bRamp;
    }
    return false;
}

std::optional<double> CFigureListBuilder::FileValue(const SAnalysis& analysis, EFigure eFigure) {
    // Read in place: a step signature's figures hold every step.
    static const SRampFigures NO_RAMP;
    static const STravelFigures NO_TRAVEL;
    static const SStepFigures NO_STEP;
    const SRampFigures& ramp = analysis.ramp ? *analysis.ramp : NO_RAMP;
    const STravelFigures& travel = analysis.travel ? *analysis.travel : NO_TRAVEL;
    const SStepFigures& step = analysis.step ? *analysis.step : NO_STEP;
    switch (eFigure) {
        case EFigure::FrictionPsi:
            return ramp.fFrictionPsi;
        case EFigure::FrictionMaxPsi:
            return ramp.fFrictionMaxPsi;
        case EFigure::FrictionLbf:
            return ramp.fFrictionLbf;
        case EFigure::FrictionMaxLbf:
            return ramp.fFrictionMaxLbf;
        case EFigure::FrictionN:
            return ramp.fFrictionN;
        case EFigure::FrictionMaxN:
            return ramp.fFrictionMaxN;
        case EFigure::BenchSetLowPsi:
            return ramp.fBenchSetLowPsi;
        case EFigure::BenchSetHighPsi:
            return ramp.fBenchSetHighPsi;
        case EFigure::SpringRatePsiPerPercent:
            return ramp.fSpringRatePsiPerPercent;
        case EFigure::SpringRateLbfPerIn:
            return ramp.fSpringRateLbfPerIn;
        case EFigure::SpringRateNPerMm:
            return ramp.fSpringRateNPerMm;
        case EFigure::SeatTravelPercent:
            return ramp.fSeatTravelPercent;
        case EFigure::SeatPsi:
            return ramp.fSeatPsi;
        case EFigure::FrictionBreakawayPsi:
            return ramp.fFrictionBreakawayPsi;
        case EFigure::FrictionSlidingPsi:
            return ramp.fFrictionSlidingPsi;
        case EFigure::StickSlip:
            return YesNo(ramp.bStickSlip);
        case EFigure::SlipJumpPercent:
            return ramp.fSlipJumpPercent;
        case EFigure::SlipCount:
            return ramp.nSlips ? std::optional<double>(static_cast<double>(*ramp.nSlips))
                               : std::nullopt;
        case EFigure::RampRatePercentPerS:
            return travel.fRampRatePercentPerS;
        case EFigure::RampHunting:
            return YesNo(travel.bHunting);
        case EFigure::RampHuntingAmplitudePercent:
            return travel.fHuntingAmplitudePercent;
        case EFigure::RampHuntingPeriodS:
            return travel.fHuntingPeriodS;
        case EFigure::HysteresisDeadbandPercent:
            return travel.fHysteresisDeadbandPercent;
        case EFigure::HysteresisAtCommandPercent:
            return travel.fAtCommandPercent;
        case EFigure::SummaryDeadTimeS:
            return step.fDeadTimeS;
        case EFigure::SummaryT63S:
            return step.fT63S;
        case EFigure::SummaryT86S:
            return step.fT86S;
        case EFigure::SummaryOvershootPercent:
            return step.fOvershootPercent;
        case EFigure::SummaryTravelGain:
            return step.fTravelGain;
        case EFigure::SummarySettlingTimeS:
            return step.fSettlingTimeS;
        default:
            return std::nullopt;
    }
}

std::optional<double> CFigureListBuilder::StepValue(const SStep& step, EFigure eFigure) {
    switch (eFigure) {
        case EFigure::StepTimeS:
            return step.fTimeS;
        case EFigure::StepFromPercent:
            return step.fFromPercent;
        case EFigure::StepToPercent:
            return step.fToPercent;
        case EFigure::StepTravelFromPercent:
            return step.fTravelFromPercent;
        case EFigure::StepTravelToPercent:
            return step.fTravelToPercent;
        case EFigure::StepDeadTimeS:
            return step.fDeadTimeS;
        case EFigure::StepT63S:
            return step.fT63S;
        case EFigure::StepT86S:
            return step.fT86S;
        case EFigure::StepOvershootPercent:
            return step.fOvershootPercent;
        case EFigure::StepTravelGain:
            return step.fTravelGain;
        case EFigure::StepSettlingTimeS:
            return step.fSettlingTimeS;
        case EFigure::StepHunting:
            return YesNo(step.bHunting);
        case EFigure::StepHuntingAmplitudePercent:
            return step.fHuntingAmplitudePercent;
        case EFigure::StepHuntingPeriodS:
            return step.fHuntingPeriodS;
        default:
            return std::nullopt;
    }
}

std::optional<double> CFigureListBuilder::ReversalValue(const SReversal& reversal,
                                                        EFigure eFigure) {
    switch (eFigure) {
        case EFigure::ReversalTimeS:
            return reversal.fTimeS;
        case EFigure::ReversalCommandPercent:
            return reversal.fCommandPercent;
        case EFigure::ReversalDeadBandPercent:
            return reversal.fDeadBandPercent;
        default:
            return std::nullopt;
    }
}

void CFigureListBuilder::AttachNotes(const std::vector<SNote>& notes, SFigureList& list) {
    for (const SNote& note : notes) {
        if (!note.figure) {
            continue;
        }
        const EFigureScope eScope = CFigureCatalogue::Info(*note.figure).eScope;
        auto attach = [&](std::vector<SFigure>& row, bool bEmptyOnly) {
            SFigure* pFigure = SFigureList::Find(row, *note.figure);
            if (pFigure && !(bEmptyOnly && pFigure->value)) {
                pFigure->strNote += (pFigure->strNote.empty() ? "" : "; ") + note.strText;
            }
        };
        if (eScope == EFigureScope::Step || eScope == EFigureScope::Reversal) {
            auto& rows = eScope == EFigureScope::Step ? list.steps : list.reversals;
            // Without an index it concerns every step (or reversal) that lacks the figure.
            if (!note.step) {
                for (std::vector<SFigure>& row : rows) {
                    attach(row, true);
                }
            } else if (*note.step < rows.size()) {
                attach(rows[*note.step], false);
            }
            continue;
        }
        attach(list.file, false);
    }
}
