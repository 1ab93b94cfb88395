// Open descriptors and what each stands for. Closing one closes what was opened through it.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "CBus.h"
#include "fieldbus/library.h"

class CDescriptorTable {
public:
    enum class EKind { Session, Link, Device, Vfd };

    struct CEntry {
        EKind eKind = EKind::Session;
        Descriptor hParent = 0;
        std::shared_ptr<CBus> pBus;  // keeps the bus alive while anything on it is open
        const CInterface* pInterface = nullptr;
        const CDevice* pDevice = nullptr;
        CVfd* pVfd = nullptr;
    };

    // A fresh non-zero descriptor for the entry.
    Descriptor Open(CEntry entry);
    // 0 with *ppEntry set, or the status for a descriptor that is not open or of another kind.
    NifStatus Find(Descriptor h, EKind eKind, const CEntry** ppEntry) const;
    NifStatus Close(Descriptor h);
    void CloseAll() { m_entries.clear(); }
    std::size_t Count() const { return m_entries.size(); }

private:
    void CloseChildren(Descriptor hParent);

    std::unordered_map<Descriptor, CEntry> m_entries;
    Descriptor m_hNext = 0x100;
};
