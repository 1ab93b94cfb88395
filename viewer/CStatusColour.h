// The colour each grade is shown in, always beside its word: the panel's rows and the report's.
#pragma once

#include <QColor>
#include <optional>

#include "analysis/EGradeStatus.h"

class CStatusColour {
public:
    // Text colour of the status word; readable on white.
    static QColor Text(EGradeStatus eStatus);
    // A light tint behind a row of that status; none for OK.
    static std::optional<QColor> Tint(EGradeStatus eStatus);
};
