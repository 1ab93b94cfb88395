// Whether a baseline can stand beside a signature: the same kind of test of the same valve.
// Another kind or another tag still overlays, with the reason said in the panel and the status.
#pragma once

#include <QStringList>

#include "viewer/SSignatureDocument.h"

class CBaselineCheck {
public:
    // The sentences to show; empty when the baseline fits.
    static QStringList Problems(const SSignatureDocument& doc, const SSignatureDocument& baseline);
};
