#include "CVfd.h"

bool CVfd::AddBlock(std::unique_ptr<CBlock> pBlock) {
    for (const auto& pExisting : m_blocks) {
        if (pExisting->Tag() == pBlock->Tag()) {
            return false;
        }
    }
    for (const auto& pParameter : pBlock->Parameters()) {
        m_objects[pParameter->ObjectName()] = CObject{pBlock.get(), pParameter.get()};
    }
    m_blocks.push_back(std::move(pBlock));
    return true;
}

CVfd::CObject CVfd::FindObject(std::string_view strObjectName) const {
    const auto it = m_objects.find(strObjectName);
    return it == m_objects.end() ? CObject{} : it->second;
}
