// The analysis' notes as a person reads them: one line per reason, naming the figures and the
// steps it holds for, so a file of thousands of short steps says so in a line rather than in one
// line per figure of every step.
#pragma once

#include <QStringList>
#include <vector>

#include "analysis/SNote.h"

class CNoteDigest {
public:
    static QStringList Lines(const std::vector<SNote>& notes);

private:
    // "Step 3", "Steps 1 to 4, 6 and 9 to 8000".
    static QString Where(const QString& strOne, const QString& strMany,
                         const std::vector<std::size_t>& indexes);
};
