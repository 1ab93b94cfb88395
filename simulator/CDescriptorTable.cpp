/*
 * Hands out numbered handles for open sessions, links, devices and virtual field devices, checks
 * their kind at lookup, and removes a handle's whole subtree when it closes.
 */
#include "CDescriptorTable.h"

#include <vector>

#include "simulator/nifsim.h"

Descriptor CDescriptorTable::Open(CEntry entry) {
    // Never reuse a descriptor that is still open, nor 0.
    while (m_hNext == 0 || m_entries.count(m_hNext) != 0) {
        ++m_hNext;
    }
    const Descriptor h = m_hNext++;
    m_entries.emplace(h, std::move(entry));
    return h;
}

NifStatus CDescriptorTable::Find(Descriptor h, EKind eKind, const CEntry** ppEntry) const {
    const auto it = m_entries.find(h);
    if (it == m_entries.end()) {
        return NIFSIM_E_NOT_OPEN;
    }
    if (it->second.eKind != eKind) {
        return NIFSIM_E_WRONG_KIND;
    }
    *ppEntry = &it->second;
    return 0;
}

NifStatus CDescriptorTable::Close(Descriptor h) {
    if (m_entries.erase(h) == 0) {
        return NIFSIM_E_NOT_OPEN;
    }
    CloseChildren(h);
    return 0;
}

// Children are collected before any is erased, since erasing the current entry would break the
// loop over the map. Recursion then reaches grandchildren: closing a session removes its links,
// then their devices.
void CDescriptorTable::CloseChildren(Descriptor hParent) {
    std::vector<Descriptor> children;
    for (const auto& [h, entry] : m_entries) {
        if (entry.hParent == hParent) {
            children.push_back(h);
        }
    }
    for (Descriptor h : children) {
        m_entries.erase(h);
        CloseChildren(h);
    }
}
