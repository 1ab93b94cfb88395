// One figure of one signature as every front end shows it: the catalogue's row, its value, its
// grade against a limit where there is one, and why it is missing where it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/SFigureInfo.h"
#include "analysis/SGrade.h"

struct SFigure {
    const SFigureInfo* pInfo = nullptr;
    std::optional<double> value;
    std::optional<std::size_t> index;  // the step or reversal, 0-based; empty for the others
    // False where the figure needs what was not given (the actuator's area): the JSON still
    // carries it as null, the tables leave it out.
    bool bOffered = true;
    std::optional<SGrade> grade;
    std::string strNote;  // the notes that name it, joined; empty when it has a value
    // The value is a bound the figure is below: a time shorter than one sample time.
    bool bBelow = false;

    // Unique within a file: the key, "step3.t63_s", "reversal1.dead_band_percent".
    std::string Path() const;
};
