#include "viewer/SSignatureDocument.h"

namespace {
const SFigure* FindIn(const std::vector<SFigure>& row, const std::string& strPath) {
    for (const SFigure& figure : row)
        if (figure.Path() == strPath)
            return &figure;
    return nullptr;
}
}  // namespace

const SFigure* SSignatureDocument::FindFigure(const QString& strKey) const {
    const std::string strPath = strKey.toStdString();
    if (const SFigure* pFigure = FindIn(figures.file, strPath))
        return pFigure;
    for (const auto* pRows : {&figures.steps, &figures.reversals})
        for (const std::vector<SFigure>& row : *pRows)
            if (const SFigure* pFigure = FindIn(row, strPath))
                return pFigure;
    return nullptr;
}
