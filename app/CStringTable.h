// The program's string resources.
#pragma once

#include <QString>

class CStringTable {
public:
    // The string with that id, or an empty string when there is none.
    static QString Load(int nId);
};
