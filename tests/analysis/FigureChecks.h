// Checks on an analysis' catalogue of figures that hold for every signature.
#pragma once

#include <gtest/gtest.h>

#include "analysis/SAnalysis.h"

// Every figure the file offers that has no value carries a note naming it.
inline void ExpectEveryEmptyFigureNoted(const SAnalysis& analysis) {
    auto check = [](const std::vector<SFigure>& row) {
        for (const SFigure& figure : row) {
            if (figure.bOffered && !figure.value) {
                EXPECT_FALSE(figure.strNote.empty()) << figure.Path();
            }
        }
    };
    check(analysis.figures.file);
    for (const std::vector<SFigure>& row : analysis.figures.steps) {
        check(row);
    }
    for (const std::vector<SFigure>& row : analysis.figures.reversals) {
        check(row);
    }
}
