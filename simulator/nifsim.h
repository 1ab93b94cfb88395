// Control calls of the stand-in fieldbus library, for tests and benchmarks only: the program
// never calls them. Link the test with the nifb target to use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fieldbus/library.h"

// The stand-in's own failure statuses (an injected fault returns the status it was given).
constexpr NifStatus NIFSIM_E_ARGUMENT = 0x101;    // null pointer, bad selector or reserved value
constexpr NifStatus NIFSIM_E_NOT_OPEN = 0x102;    // descriptor not open
constexpr NifStatus NIFSIM_E_WRONG_KIND = 0x103;  // descriptor open, but of another kind
constexpr NifStatus NIFSIM_E_NOT_FOUND = 0x104;   // no such interface, device, VFD or object
constexpr NifStatus NIFSIM_E_SIZE = 0x105;        // size does not fit the parameter
constexpr NifStatus NIFSIM_E_READ_ONLY = 0x106;   // parameter not writable
constexpr NifStatus NIFSIM_E_INDEX = 0x107;       // SIG_INDEX at or past SIG_COUNTER
constexpr NifStatus NIFSIM_E_BUS_FILE = 0x108;    // bus file unreadable or malformed

extern "C" {

// The library's own entry points, as the stand-in exports them.
FN_nifOpenSession nifOpenSession;
FN_nifGetInterfaceList nifGetInterfaceList;
FN_nifOpenLink nifOpenLink;
FN_nifGetDeviceList nifGetDeviceList;
FN_nifOpenPhysicalDevice nifOpenPhysicalDevice;
FN_nifGetVFDList nifGetVFDList;
FN_nifOpenVfd nifOpenVfd;
FN_nifGetBlockList nifGetBlockList;
FN_nifReadObject nifReadObject;
FN_nifWriteObject nifWriteObject;
FN_nifClose nifClose;

// Replaces the bus with one described by JSON text (the bus file format). Returns 0 on
// success; on a fault it keeps the bus it had and writes the fault to stderr.
NifStatus nifsimLoadBus(const char* jsonText);
// JSON text of the built-in default bus, in the bus file format.
const char* nifsimDefaultBusJson();
// Back to the built-in default bus. Closes every descriptor and clears faults and overrides.
void nifsimUseDefaultBus();

// Per-call latency in microseconds (the bus's own value until set again).
void nifsimSetLatencyUs(double latencyUs);

// The next nCount calls of entryPoint (e.g. "nifGetVFDList") fail with status. With a non-null
// objectName only calls on that object name count (read and write calls).
void nifsimFailNext(const char* entryPoint, unsigned nCount, NifStatus status,
                    const char* objectName);
// The nth call of any entry point counted from the last nifsimResetCounters (1-based) fails.
void nifsimFailCallNumber(unsigned long nCall, NifStatus status);
// Clears every pending fault and override.
void nifsimClearFaults();

// The next call of a list entry point ("nifGetInterfaceList", "nifGetDeviceList",
// "nifGetVFDList", "nifGetBlockList") returns status, writes nCount (any value, also above the
// capacity) to the count and copies up to the caller's capacity of records from bytes (the
// rest of the caller's array is left as it was).
void nifsimOverrideList(const char* entryPoint, NifStatus status, NifCount nCount,
                        const void* bytes, std::size_t nBytes);
// The next nifReadObject (on objectName, or on any name when null) returns status and copies
// up to the size asked from bytes.
void nifsimOverrideRead(const char* objectName, NifStatus status, const void* bytes,
                        std::size_t nBytes);

// Counters since the last reset. A null entryPoint counts every call.
void nifsimResetCounters();
// Keeps a log of every call's entry point and object name while on (off by default, so long
// uploads cost no memory for it). Turning it on clears the log.
void nifsimEnableCallLog(bool bEnable);
unsigned long nifsimCallCount(const char* entryPoint);
// Entry point and object name ("" when the call has none) of the nth logged call (1-based),
// or null past the end. Valid until the next reset.
const char* nifsimLoggedEntry(unsigned long nCall);
const char* nifsimLoggedObject(unsigned long nCall);
// Descriptors open right now, of every kind.
unsigned nifsimOpenDescriptors();
// Total time spent inside library calls, latency included, in nanoseconds.
unsigned long long nifsimTimeInsideNs();

// Current value of a parameter ("<block tag>.<parameter>") on the device with that tag, as
// stored (big-endian). Returns the bytes copied, or -1 when there is no such parameter.
long nifsimPeekParameter(const char* deviceTag, const char* objectName, void* buffer,
                         std::size_t nSize);
}
