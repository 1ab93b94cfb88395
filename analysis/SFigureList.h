// The figures of one signature in the catalogue's order: those of the file as a whole (with a
// step signature's summary), and those of each step and of each reversal of a ramp's command.
#pragma once

#include <optional>
#include <vector>

#include "analysis/EGradeStatus.h"
#include "analysis/SFigure.h"

struct SFigureList {
    std::vector<SFigure> file;
    std::vector<std::vector<SFigure>> steps;
    std::vector<std::vector<SFigure>> reversals;
    // The worst grade of any figure; empty when nothing was graded.
    std::optional<EGradeStatus> status;

    // The figure in a row, nullptr when the row does not have it.
    static const SFigure* Find(const std::vector<SFigure>& row, EFigure eFigure);
    static SFigure* Find(std::vector<SFigure>& row, EFigure eFigure);
};
