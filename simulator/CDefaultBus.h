// The bus the stand-in shows when no bus file is named: one interface with positioners that
// take each road of an upload, written in the bus file format.
#pragma once

#include <memory>

#include "CBus.h"

class CDefaultBus {
public:
    static const char* Json();
    // A fresh bus from Json(), with nothing written to its devices yet.
    static std::shared_ptr<CBus> Build();
};
