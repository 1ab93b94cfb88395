// Control calls for tests and benchmarks.
#include "simulator/nifsim.h"

#include <cstdio>

#include "CDefaultBus.h"
#include "CSimulator.h"
#include "EntryPoint.h"
#include "Export.h"

namespace {

CSimulator& Sim() {
    return CSimulator::Instance();
}

bool EntryPointNamed(const char* pszName, EEntryPoint* pEntry) {
    if (FindEntryPoint(pszName, pEntry)) {
        return true;
    }
    std::fprintf(stderr, "nifsim: no entry point named %s\n", pszName ? pszName : "(null)");
    return false;
}

CFaultPlan::CCannedAnswer CannedAnswer(NifStatus nStatus, NifCount nCount, const void* pBytes,
                                       std::size_t nBytes) {
    CFaultPlan::CCannedAnswer answer;
    answer.nStatus = nStatus;
    answer.nCount = nCount;
    if (pBytes != nullptr) {
        const auto* p = static_cast<const std::uint8_t*>(pBytes);
        answer.bytes.assign(p, p + nBytes);
    }
    return answer;
}

}  // namespace

NIFB_EXPORT NifStatus nifsimLoadBus(const char* jsonText) {
    return Sim().LoadBusText(jsonText);
}

NIFB_EXPORT const char* nifsimDefaultBusJson() {
    return CDefaultBus::Json();
}

NIFB_EXPORT void nifsimUseDefaultBus() {
    Sim().UseDefaultBus();
}

NIFB_EXPORT void nifsimSetLatencyUs(double latencyUs) {
    Sim().SetLatencyUs(latencyUs);
}

NIFB_EXPORT void nifsimFailNext(const char* entryPoint, unsigned nCount, NifStatus status,
                                const char* objectName) {
    EEntryPoint eEntry;
    if (EntryPointNamed(entryPoint, &eEntry)) {
        Sim().Faults().FailNext(eEntry, nCount, status, objectName);
    }
}

NIFB_EXPORT void nifsimFailCallNumber(unsigned long nCall, NifStatus status) {
    Sim().Faults().FailCallNumber(nCall, status);
}

NIFB_EXPORT void nifsimClearFaults() {
    Sim().Faults().Clear();
}

NIFB_EXPORT void nifsimOverrideList(const char* entryPoint, NifStatus status, NifCount nCount,
                                    const void* bytes, std::size_t nBytes) {
    EEntryPoint eEntry;
    if (!EntryPointNamed(entryPoint, &eEntry)) {
        return;
    }
    if (!IsListEntryPoint(eEntry)) {
        std::fprintf(stderr, "nifsim: %s is not a list call\n", entryPoint);
        return;
    }
    Sim().Faults().AddListAnswer(eEntry, CannedAnswer(status, nCount, bytes, nBytes));
}

NIFB_EXPORT void nifsimOverrideRead(const char* objectName, NifStatus status, const void* bytes,
                                    std::size_t nBytes) {
    Sim().Faults().AddReadAnswer(objectName, CannedAnswer(status, 0, bytes, nBytes));
}

NIFB_EXPORT void nifsimResetCounters() {
    Sim().Stats().Reset();
}

NIFB_EXPORT void nifsimEnableCallLog(bool bEnable) {
    Sim().Stats().EnableLog(bEnable);
}

NIFB_EXPORT unsigned long nifsimCallCount(const char* entryPoint) {
    if (entryPoint == nullptr) {
        return Sim().Stats().Total();
    }
    EEntryPoint eEntry;
    return EntryPointNamed(entryPoint, &eEntry) ? Sim().Stats().Count(eEntry) : 0;
}

NIFB_EXPORT const char* nifsimLoggedEntry(unsigned long nCall) {
    return Sim().Stats().LoggedEntry(nCall);
}

NIFB_EXPORT const char* nifsimLoggedObject(unsigned long nCall) {
    return Sim().Stats().LoggedObject(nCall);
}

NIFB_EXPORT unsigned nifsimOpenDescriptors() {
    return static_cast<unsigned>(Sim().OpenDescriptors());
}

NIFB_EXPORT unsigned long long nifsimTimeInsideNs() {
    return Sim().Stats().TimeInsideNs();
}

NIFB_EXPORT long nifsimPeekParameter(const char* deviceTag, const char* objectName, void* buffer,
                                     std::size_t nSize) {
    return Sim().PeekParameter(deviceTag, objectName, buffer, nSize);
}
