// The store's tables, the same on both engines, and their version. A store of an older version
// is brought up to date when opened (in one transaction, so a failure leaves it as it was); one
// of a newer version is refused; a database that holds other tables but no history is another
// program's and is left alone.
#pragma once

#include "history/CDatabase.h"

class CHistorySchema {
public:
    // 1: signatures, their files and their figures. 2: grades (a status per signature and per
    // figure) and figures found by key.
    static constexpr int CURRENT = 2;

    // Makes the store ready at CURRENT; reads only when it already is.
    static void Prepare(CDatabase& database) { Prepare(database, CURRENT); }
    // Up to nVersion only: tests make older stores with it.
    static void Prepare(CDatabase& database, int nVersion);

private:
    // -1: no history in the database; CHistoryError when it is another program's.
    static int Version(CDatabase& database);
    static void Step(CDatabase& database, int nVersion);
};
