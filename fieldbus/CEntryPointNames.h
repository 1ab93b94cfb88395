// The export names under which a library may carry one of its calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CEntryPointNames {
public:
    // In the order to try them: the plain name first; for a stdcall call also the decorated
    // names, "_name@N" as Microsoft's tools write them and "name@N" as mingw's do, where N is
    // the bytes of arguments on the stack.
    static std::vector<std::string> Candidates(const char* pszName, std::size_t nStackBytes,
                                               bool bStdcall);
};
