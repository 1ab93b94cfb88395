// Why a figure is missing, or anything else worth saying about the analysis of a file.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "analysis/EFigure.h"

struct SNote {
    std::optional<EFigure> figure;  // the figure it explains; empty for the file as a whole
    // 0-based: the step (or reversal) of a per-step figure; empty for every one that lacks it.
    std::optional<std::size_t> step;
    std::string strText;

    // The same reason for each of several figures.
    static void AddFor(std::vector<SNote>& notes, std::initializer_list<EFigure> figures,
                       const std::string& strText, std::optional<std::size_t> step = {}) {
        for (const EFigure eFigure : figures) {
            notes.push_back({eFigure, step, strText});
        }
    }
};
