// The stand-in library's whole state and the body of each library call; the bus itself comes
// from CBusSource.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "CBusSource.h"
#include "CCallStats.h"
#include "CDescriptorTable.h"
#include "CFaultPlan.h"
#include "fieldbus/library.h"

class CSimulator {
public:
    static CSimulator& Instance();

    NifStatus OpenSession(const char* pszReserved, Descriptor* pSession);
    NifStatus GetInterfaceList(Descriptor hSession, NifCount* pCount, InterfaceRecord* pRecords);
    NifStatus OpenLink(Descriptor hSession, std::int32_t nReserved1, const char* pszInterface,
                       std::int32_t nReserved2, Descriptor* pLink);
    NifStatus GetDeviceList(Descriptor hLink, DeviceRecord* pRecords, NifCount* pCount,
                            std::uint16_t* pAux);
    NifStatus OpenPhysicalDevice(Descriptor hLink, std::int32_t nReserved, const char* pszTag,
                                 Descriptor* pDevice);
    NifStatus GetVfdList(Descriptor hDevice, VfdRecord* pRecords, NifCount* pCount);
    NifStatus OpenVfd(Descriptor hDevice, const char* pszTag, Descriptor* pVfd);
    NifStatus GetBlockList(Descriptor hVfd, std::int32_t nSelector, BlockRecord* pRecords,
                           NifCount* pCount);
    NifStatus ReadObject(Descriptor hVfd, const char* pszName, void* pBuffer, std::uint32_t* pSize);
    NifStatus WriteObject(Descriptor hVfd, const char* pszName, const void* pBuffer,
                          std::uint32_t nSize);
    NifStatus Close(Descriptor h);

    // Control side.
    NifStatus LoadBusText(const char* pszJson);
    void UseDefaultBus();
    void SetLatencyUs(double fLatencyUs) { m_bus.SetLatencyUs(fLatencyUs); }
    CFaultPlan& Faults() { return m_faults; }
    CCallStats& Stats() { return m_stats; }
    std::size_t OpenDescriptors() const { return m_descriptors.Count(); }
    long PeekParameter(const char* pszDeviceTag, const char* pszObject, void* pBuffer,
                       std::size_t nSize) const;

private:
    CSimulator();
    // Counts the call, gives an injected fault in place of the body, and waits out the latency.
    template <typename Body>
    NifStatus Call(EEntryPoint eEntry, const char* pszObjectName, Body body);
    bool TakeCannedList(EEntryPoint eEntry, void* pRecords, std::size_t nRecordSize,
                        NifCount* pCount, NifStatus* pStatus);
    bool TakeCannedRead(const char* pszName, void* pBuffer, std::uint32_t* pSize,
                        NifStatus* pStatus);

    CBusSource m_bus;
    CDescriptorTable m_descriptors;
    CFaultPlan m_faults;
    CCallStats m_stats;
};
