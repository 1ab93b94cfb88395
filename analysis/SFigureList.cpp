#include "analysis/SFigureList.h"

#include "analysis/CFigureCatalogue.h"

const SFigure* SFigureList::Find(const std::vector<SFigure>& row, EFigure eFigure) {
    for (const SFigure& figure : row) {
        if (figure.pInfo->eFigure == eFigure) {
            return &figure;
        }
    }
    return nullptr;
}

SFigure* SFigureList::Find(std::vector<SFigure>& row, EFigure eFigure) {
    for (SFigure& figure : row) {
        if (figure.pInfo->eFigure == eFigure) {
            return &figure;
        }
    }
    return nullptr;
}
