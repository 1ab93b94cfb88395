// Builds a bus from its JSON description (the bus file format); the checks of JSON as such are
// in JsonChecks.h.
#pragma once

#include <memory>
#include <string>

#include "CBus.h"

class CBusLoader {
public:
    // Throws std::exception with a one-line message that says where in the text the fault is.
    static std::shared_ptr<CBus> Parse(const std::string& strJson);
};
