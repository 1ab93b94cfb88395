// A virtual field device: its tag, its blocks, and an index of every object name they hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CBlock.h"

class CVfd {
public:
    struct CObject {
        CBlock* pBlock = nullptr;
        CParameter* pParameter = nullptr;
    };

    explicit CVfd(std::string strTag) : m_strTag(std::move(strTag)) {}

    const std::string& Tag() const { return m_strTag; }
    const std::vector<std::unique_ptr<CBlock>>& Blocks() const { return m_blocks; }

    // Takes a block with all its parameters. False when its tag is already used here.
    bool AddBlock(std::unique_ptr<CBlock> pBlock);
    // Null members when no block holds that object name.
    CObject FindObject(std::string_view strObjectName) const;

private:
    std::string m_strTag;
    std::vector<std::unique_ptr<CBlock>> m_blocks;
    // Keys view the parameters' own object names, so a lookup builds no string.
    std::unordered_map<std::string_view, CObject> m_objects;
};
