// A named parameter of a function block in the open VFD, found by the kind of its block.
#pragma once

#include <cstdint>
#include <string>

class CBlockParam {
public:
    // Sets m_strName to "<block tag>.<parameter>" of the first block of that kind, in list order,
    // whose parameter answers a probing read; empty when none does.
    void Resolve(std::uint32_t nBlockKind, const std::string& strParameter);

    std::string m_strName;
};
