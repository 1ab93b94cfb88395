// What a figure is, apart from its value: the catalogue's row for it.
#pragma once

#include "analysis/EFigure.h"
#include "analysis/EGradeStatus.h"
#include "analysis/ETrendGroup.h"

// Where a figure belongs: the file as a whole, the summary over a step signature's steps, one
// step, or one reversal of a ramp's command.
enum class EFigureScope { File, Summary, Step, Reversal };

// What the figure needs besides the signature's travel and command.
enum class EFigureNeeds { Ramp, Pressure, Area, AreaAndStroke, Step };

// How a value reads: a number, or yes and no (stored as 1 and 0).
enum class EFigureKind { Number, YesNo };

struct SFigureInfo {
    EFigure eFigure;
    EFigureScope eScope;
    EFigureNeeds eNeeds;
    const char* pszKey;    // stable: the JSON key, the valve sheet's limit key
    const char* pszName;   // for a person: the table, the panel, the report
    const char* pszShort;  // a column heading in a table of steps or reversals
    const char* pszUnit;   // empty for a ratio
    int nDecimals;         // as every front end shows it
    // Whether a valve sheet's limit may name it: not where it only says where or when (the
    // time of a step, the command at a reversal).
    bool bGradable = true;
    // A yes-or-no finding (1 found, 0 not): the status it gives when found and the sheet sets no
    // limit for it. Ok for a measure.
    EGradeStatus eWhenFound = EGradeStatus::Ok;
    EFigureKind eKind = EFigureKind::Number;
    // The trend it is followed in over the years, None for most.
    ETrendGroup eTrend = ETrendGroup::None;
};
