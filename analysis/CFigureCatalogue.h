// The one table of figures: each figure's key, name, unit and decimals, for every front end.
#pragma once

#include <string>
#include <vector>

#include "analysis/SFigureInfo.h"

class CFigureCatalogue {
public:
    // Changes whenever a figure is added, dropped or worked out differently, so a stored
    // analysis can tell which rules made it.
    static const char* Version() { return "3"; }

    // In the order the front ends show them.
    static const std::vector<SFigureInfo>& All();
    static const SFigureInfo& Info(EFigure eFigure);
    // A figure of the file as a whole (or a step signature's summary) by its key; nullptr when
    // there is none.
    static const SFigureInfo* FindFileFigure(const std::string& strKey);

    // Whether a valve sheet's limit may name the key (in any scope).
    static bool IsGradable(const std::string& strKey);

    // The figures followed over the years, in the catalogue's order: those of one trend, or all
    // of them (the figures whose drift puts a valve on the worklist).
    static std::vector<const SFigureInfo*> TrendFigures(ETrendGroup eGroup);
    static std::vector<const SFigureInfo*> TrendFigures();

    // "opening" or "closing": the way a ramp's command runs after a reversal.
    static const char* DirectionName(int nDirection);
};
