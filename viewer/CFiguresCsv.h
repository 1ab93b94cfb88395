// The figures of a signature as CSV for a spreadsheet: one line per figure of the file, of each
// reversal and of each step, with the baseline's value and the difference when there is one and
// the grade when the figures are graded. Numbers with a full stop, whatever the locale.
#pragma once

#include <QString>

#include "viewer/SSignatureDocument.h"

class CFiguresCsv {
public:
    static QString Text(const SSignatureDocument& doc, const SSignatureDocument* pBaseline);

private:
    static QString Field(const QString& strText);
};
