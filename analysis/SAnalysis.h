// Everything the analysis says about one signature.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/SFigureList.h"
#include "analysis/SNote.h"
#include "analysis/SRampFigures.h"
#include "analysis/SStepFigures.h"
#include "analysis/STravelFigures.h"
#include "analysis/SValveSheet.h"

struct SAnalysis {
    bool bRamp = false;
    bool bPressure = false;
    std::size_t nSamples = 0;
    double fSampleTimeS = 0;

    std::optional<SRampFigures> ramp;      // a ramp with pressures
    std::optional<STravelFigures> travel;  // any ramp
    std::optional<SStepFigures> step;      // a step
    // A ramp's samples by the stroke the figures count them to: +1 opening, -1 closing, 0 held
    // (the command flat long enough to be a hold). Empty for a step.
    std::vector<signed char> strokes;

    // Why a figure could not be formed, in plain words, naming the figure where there is one.
    std::vector<SNote> notes;

    // The figures above in the catalogue's form, for every front end, with the notes and grades
    // that concern each.
    SFigureList figures;
    // What the figures were graded against: the valve sheet, empty where none was given (the
    // documented defaults still apply).
    SValveSheet valve;
    bool bValveSheet = false;  // a sheet was given
};
