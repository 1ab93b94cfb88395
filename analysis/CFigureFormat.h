// A figure's value as text, the same in every front end and under any locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/SFigure.h"
#include "analysis/SNote.h"

class CFigureFormat {
public:
    // Fixed with the figure's decimals; a value too large for that in exponent form, never cut;
    // "-" when there is no value.
    static std::string Value(const std::optional<double>& value, int nDecimals);
    static std::string Value(const SFigure& figure);
    // The value with its unit: "0.621 psi", "12.0 %", "-".
    static std::string WithUnit(const SFigure& figure);
    static const char* None() { return "-"; }
    // A note as every front end shows it: "Friction, mean: ...", "Step 3, T63: ...", or the bare
    // text for the file as a whole.
    static std::string NoteText(const SNote& note);
    // A figure's grade for a person: "Maintenance required (limit 1.00 %)",
    // "OK (default limit 1.00 %)"; empty when it is not graded.
    static std::string GradeText(const SFigure& figure);
    // The worst grade of a row of figures (a step, a reversal), empty when none is graded.
    static std::string RowStatus(const std::vector<SFigure>& row);
    // "Step 3", "Reversal 2" for a per-step or per-reversal figure, empty for the others.
    static std::string Where(EFigureScope eScope, std::size_t nIndex);
};
