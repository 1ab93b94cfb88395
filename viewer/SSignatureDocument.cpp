#include "viewer/SSignatureDocument.h"

const SFigure* SSignatureDocument::FindFigure(const QString& strKey) const {
    for (const SFigure& figure : figures)
        if (figure.strKey == strKey)
            return &figure;
    return nullptr;
}
