#include "CSimulator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CCallScope.h"
#include "simulator/nifsim.h"

namespace {

using EKind = CDescriptorTable::EKind;

constexpr std::int32_t BLOCK_LIST_ALL = 7;

// Relies on the record being zeroed beforehand: it writes no terminator and leaves at least the
// last byte alone. Text that is too long is cut, so a field of 8 bytes keeps 7 characters.
void CopyText(char* pField, std::size_t nFieldSize, const std::string& strText) {
    std::memcpy(pField, strText.data(), std::min(strText.size(), nFieldSize - 1));
}

// Fills at most the caller's capacity, each record zeroed first.
template <typename Record, typename Items, typename Fill>
NifStatus FillList(Record* pRecords, NifCount* pCount, const Items& items, Fill fill) {
    // On entry *pCount is the capacity, on return the number filled: 5 items with room for 3 give
    // 3, and the call still succeeds. A null pRecords is accepted only when nothing would be
    // written.
    const std::size_t nFilled = std::min<std::size_t>(*pCount, items.size());
    if (nFilled > 0 && pRecords == nullptr) {
        return NIFSIM_E_ARGUMENT;
    }
    for (std::size_t i = 0; i < nFilled; ++i) {
        Record record;
        std::memset(&record, 0, sizeof(record));
        fill(record, *items[i]);
        std::memcpy(&pRecords[i], &record, sizeof(record));
    }
    *pCount = static_cast<NifCount>(nFilled);
    return 0;
}

}  // namespace

CSimulator& CSimulator::Instance() {
    static CSimulator s_simulator;
    return s_simulator;
}

CSimulator::CSimulator() = default;

NifStatus CSimulator::LoadBusText(const char* pszJson) {
    return m_bus.LoadText(pszJson);
}

void CSimulator::UseDefaultBus() {
    m_descriptors.CloseAll();
    m_faults.Clear();
    m_bus.UseDefault();
}

template <typename Body>
NifStatus CSimulator::Call(EEntryPoint eEntry, const char* pszObjectName, Body body) {
    CCallScope scope(m_stats, m_faults, m_bus.LatencyUs(), eEntry, pszObjectName);
    if (scope.IsFaulted()) {
        return scope.FaultStatus();
    }
    return body();
}

// The copy stops at the caller's capacity, but *pCount gets the armed count unchanged: with room
// for 2 records and an armed count of 5, at most 2 records are written and *pCount becomes 5. The
// answer is used up even if it did not fit. Callers must have checked pCount for null.
bool CSimulator::TakeCannedList(EEntryPoint eEntry, void* pRecords, std::size_t nRecordSize,
                                NifCount* pCount, NifStatus* pStatus) {
    CFaultPlan::CCannedAnswer answer;
    if (!m_faults.IsArmed() || !m_faults.TakeListAnswer(eEntry, &answer)) {
        return false;
    }
    const std::size_t nRoom = pRecords != nullptr ? *pCount * nRecordSize : 0;
    const std::size_t nCopied = std::min(nRoom, answer.bytes.size());
    if (nCopied > 0) {
        std::memcpy(pRecords, answer.bytes.data(), nCopied);
    }
    *pCount = answer.nCount;
    *pStatus = answer.nStatus;
    return true;
}

// Unlike a canned list, this reports the size actually copied and ignores the armed nCount: 10
// armed bytes into a buffer of 4 give *pSize 4. The rest of a larger buffer is left as it was,
// where an ordinary read zeroes it.
bool CSimulator::TakeCannedRead(const char* pszName, void* pBuffer, std::uint32_t* pSize,
                                NifStatus* pStatus) {
    CFaultPlan::CCannedAnswer answer;
    if (!m_faults.IsArmed() || !m_faults.TakeReadAnswer(pszName, &answer)) {
        return false;
    }
    const std::size_t nCopied = std::min<std::size_t>(*pSize, answer.bytes.size());
    if (nCopied > 0) {
        std::memcpy(pBuffer, answer.bytes.data(), nCopied);
    }
    *pSize = static_cast<std::uint32_t>(nCopied);
    *pStatus = answer.nStatus;
    return true;
}

NifStatus CSimulator::OpenSession(const char* pszReserved, Descriptor* pSession) {
    return Call(EEntryPoint::OpenSession, nullptr, [&]() -> NifStatus {
        if (pszReserved != nullptr || pSession == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        if (const NifStatus nStatus = m_bus.FollowNamedFile()) {
            return nStatus;
        }
        CDescriptorTable::CEntry entry;
        entry.eKind = EKind::Session;
        entry.pBus = m_bus.Bus();
        *pSession = m_descriptors.Open(std::move(entry));
        return 0;
    });
}

NifStatus CSimulator::GetInterfaceList(Descriptor hSession, NifCount* pCount,
                                       InterfaceRecord* pRecords) {
    return Call(EEntryPoint::GetInterfaceList, nullptr, [&]() -> NifStatus {
        if (pCount == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        NifStatus nStatus = 0;
        if (TakeCannedList(EEntryPoint::GetInterfaceList, pRecords, sizeof(InterfaceRecord), pCount,
                           &nStatus)) {
            return nStatus;
        }
        const CDescriptorTable::CEntry* pSession = nullptr;
        if ((nStatus = m_descriptors.Find(hSession, EKind::Session, &pSession)) != 0) {
            return nStatus;
        }
        return FillList(pRecords, pCount, pSession->pBus->m_interfaces,
                        [](InterfaceRecord& record, const CInterface& interface) {
                            CopyText(record.name, sizeof(record.name), interface.m_strName);
                        });
    });
}

NifStatus CSimulator::OpenLink(Descriptor hSession, std::int32_t nReserved1,
                               const char* pszInterface, std::int32_t nReserved2,
                               Descriptor* pLink) {
    return Call(EEntryPoint::OpenLink, nullptr, [&]() -> NifStatus {
        if (nReserved1 != 0 || nReserved2 != 0 || pszInterface == nullptr || pLink == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        const CDescriptorTable::CEntry* pSession = nullptr;
        if (const NifStatus nStatus = m_descriptors.Find(hSession, EKind::Session, &pSession)) {
            return nStatus;
        }
        const CInterface* pInterface = pSession->pBus->FindInterface(pszInterface);
        if (pInterface == nullptr) {
            return NIFSIM_E_NOT_FOUND;
        }
        CDescriptorTable::CEntry entry = *pSession;
        entry.eKind = EKind::Link;
        entry.hParent = hSession;
        entry.pInterface = pInterface;
        *pLink = m_descriptors.Open(std::move(entry));
        return 0;
    });
}

NifStatus CSimulator::GetDeviceList(Descriptor hLink, DeviceRecord* pRecords, NifCount* pCount,
                                    std::uint16_t* pAux) {
    return Call(EEntryPoint::GetDeviceList, nullptr, [&]() -> NifStatus {
        if (pCount == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        NifStatus nStatus = 0;
        if (TakeCannedList(EEntryPoint::GetDeviceList, pRecords, sizeof(DeviceRecord), pCount,
                           &nStatus)) {
            return nStatus;
        }
        const CDescriptorTable::CEntry* pLink = nullptr;
        if ((nStatus = m_descriptors.Find(hLink, EKind::Link, &pLink)) != 0) {
            return nStatus;
        }
        const auto& devices = pLink->pInterface->m_devices;
        nStatus =
            FillList(pRecords, pCount, devices, [](DeviceRecord& record, const CDevice& device) {
                CopyText(record.deviceId, sizeof(record.deviceId), device.m_strId);
                CopyText(record.deviceTag, sizeof(record.deviceTag), device.m_strTag);
                record.nodeAddress = device.m_nNode;
            });
        // The second output is the number of devices on the link, which may exceed the capacity.
        if (nStatus == 0 && pAux != nullptr) {
            *pAux = static_cast<std::uint16_t>(devices.size());
        }
        return nStatus;
    });
}

NifStatus CSimulator::OpenPhysicalDevice(Descriptor hLink, std::int32_t nReserved,
                                         const char* pszTag, Descriptor* pDevice) {
    return Call(EEntryPoint::OpenPhysicalDevice, nullptr, [&]() -> NifStatus {
        if (nReserved != 0 || pszTag == nullptr || pDevice == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        const CDescriptorTable::CEntry* pLink = nullptr;
        if (const NifStatus nStatus = m_descriptors.Find(hLink, EKind::Link, &pLink)) {
            return nStatus;
        }
        const CDevice* pFound = CBus::FindDevice(*pLink->pInterface, pszTag);
        if (pFound == nullptr) {
            return NIFSIM_E_NOT_FOUND;
        }
        CDescriptorTable::CEntry entry = *pLink;
        entry.eKind = EKind::Device;
        entry.hParent = hLink;
        entry.pDevice = pFound;
        *pDevice = m_descriptors.Open(std::move(entry));
        return 0;
    });
}

NifStatus CSimulator::GetVfdList(Descriptor hDevice, VfdRecord* pRecords, NifCount* pCount) {
    return Call(EEntryPoint::GetVFDList, nullptr, [&]() -> NifStatus {
        if (pCount == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        NifStatus nStatus = 0;
        if (TakeCannedList(EEntryPoint::GetVFDList, pRecords, sizeof(VfdRecord), pCount,
                           &nStatus)) {
            return nStatus;
        }
        const CDescriptorTable::CEntry* pDevice = nullptr;
        if ((nStatus = m_descriptors.Find(hDevice, EKind::Device, &pDevice)) != 0) {
            return nStatus;
        }
        return FillList(pRecords, pCount, pDevice->pDevice->m_vfds,
                        [](VfdRecord& record, const CVfd& vfd) {
                            CopyText(record.tag, sizeof(record.tag), vfd.Tag());
                        });
    });
}

NifStatus CSimulator::OpenVfd(Descriptor hDevice, const char* pszTag, Descriptor* pVfd) {
    return Call(EEntryPoint::OpenVfd, nullptr, [&]() -> NifStatus {
        if (pszTag == nullptr || pVfd == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        const CDescriptorTable::CEntry* pDevice = nullptr;
        if (const NifStatus nStatus = m_descriptors.Find(hDevice, EKind::Device, &pDevice)) {
            return nStatus;
        }
        CVfd* pFound = CBus::FindVfd(*pDevice->pDevice, pszTag);
        if (pFound == nullptr) {
            return NIFSIM_E_NOT_FOUND;
        }
        CDescriptorTable::CEntry entry = *pDevice;
        entry.eKind = EKind::Vfd;
        entry.hParent = hDevice;
        entry.pVfd = pFound;
        *pVfd = m_descriptors.Open(std::move(entry));
        return 0;
    });
}

NifStatus CSimulator::GetBlockList(Descriptor hVfd, std::int32_t nSelector, BlockRecord* pRecords,
                                   NifCount* pCount) {
    return Call(EEntryPoint::GetBlockList, nullptr, [&]() -> NifStatus {
        if (pCount == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        NifStatus nStatus = 0;
        if (TakeCannedList(EEntryPoint::GetBlockList, pRecords, sizeof(BlockRecord), pCount,
                           &nStatus)) {
            return nStatus;
        }
        const CDescriptorTable::CEntry* pVfd = nullptr;
        if ((nStatus = m_descriptors.Find(hVfd, EKind::Vfd, &pVfd)) != 0) {
            return nStatus;
        }
        if (nSelector != BLOCK_LIST_ALL) {
            return NIFSIM_E_ARGUMENT;
        }
        return FillList(pRecords, pCount, pVfd->pVfd->Blocks(),
                        [](BlockRecord& record, const CBlock& block) {
                            CopyText(record.tag, sizeof(record.tag), block.Tag());
                            record.kind = block.Kind();
                        });
    });
}

NifStatus CSimulator::ReadObject(Descriptor hVfd, const char* pszName, void* pBuffer,
                                 std::uint32_t* pSize) {
    return Call(EEntryPoint::ReadObject, pszName, [&]() -> NifStatus {
        if (pszName == nullptr || pSize == nullptr || (pBuffer == nullptr && *pSize > 0)) {
            return NIFSIM_E_ARGUMENT;
        }
        NifStatus nStatus = 0;
        if (TakeCannedRead(pszName, pBuffer, pSize, &nStatus)) {
            return nStatus;
        }
        const CDescriptorTable::CEntry* pVfd = nullptr;
        if ((nStatus = m_descriptors.Find(hVfd, EKind::Vfd, &pVfd)) != 0) {
            return nStatus;
        }
        const CVfd::CObject object = pVfd->pVfd->FindObject(pszName);
        if (object.pParameter == nullptr) {
            return NIFSIM_E_NOT_FOUND;
        }
        const std::size_t nLength = object.pParameter->Length();
        if (*pSize < nLength) {
            return NIFSIM_E_SIZE;
        }
        auto* pBytes = static_cast<std::uint8_t*>(pBuffer);
        if ((nStatus = object.pBlock->ReadValue(*object.pParameter, pBytes)) != 0) {
            return nStatus;
        }
        std::memset(pBytes + nLength, 0, *pSize - nLength);
        *pSize = static_cast<std::uint32_t>(nLength);
        return 0;
    });
}

NifStatus CSimulator::WriteObject(Descriptor hVfd, const char* pszName, const void* pBuffer,
                                  std::uint32_t nSize) {
    return Call(EEntryPoint::WriteObject, pszName, [&]() -> NifStatus {
        if (pszName == nullptr || pBuffer == nullptr) {
            return NIFSIM_E_ARGUMENT;
        }
        const CDescriptorTable::CEntry* pVfd = nullptr;
        if (const NifStatus nStatus = m_descriptors.Find(hVfd, EKind::Vfd, &pVfd)) {
            return nStatus;
        }
        const CVfd::CObject object = pVfd->pVfd->FindObject(pszName);
        if (object.pParameter == nullptr) {
            return NIFSIM_E_NOT_FOUND;
        }
        if (nSize != object.pParameter->Length()) {
            return NIFSIM_E_SIZE;
        }
        if (!object.pParameter->IsWritable()) {
            return NIFSIM_E_READ_ONLY;
        }
        object.pParameter->Store(pBuffer);
        return 0;
    });
}

NifStatus CSimulator::Close(Descriptor h) {
    return Call(EEntryPoint::Close, nullptr, [&] { return m_descriptors.Close(h); });
}

long CSimulator::PeekParameter(const char* pszDeviceTag, const char* pszObject, void* pBuffer,
                               std::size_t nSize) const {
    if (pszDeviceTag == nullptr || pszObject == nullptr || (pBuffer == nullptr && nSize > 0)) {
        return -1;
    }
    const CDevice* pDevice = m_bus.Bus()->FindDeviceAnywhere(pszDeviceTag);
    if (pDevice == nullptr) {
        return -1;
    }
    for (const auto& pVfd : pDevice->m_vfds) {
        const CVfd::CObject object = pVfd->FindObject(pszObject);
        if (object.pParameter == nullptr) {
            continue;
        }
        std::vector<std::uint8_t> value(object.pParameter->Length());
        if (object.pBlock->ReadValue(*object.pParameter, value.data()) != 0) {
            return -1;
        }
        const std::size_t nCopied = std::min(nSize, value.size());
        if (nCopied > 0) {
            std::memcpy(pBuffer, value.data(), nCopied);
        }
        return static_cast<long>(nCopied);
    }
    return -1;
}
