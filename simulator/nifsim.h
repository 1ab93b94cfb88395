// Control calls of the stand-in fieldbus library, for tests and benchmarks only: the program
// never calls them. Link the test with the nifb target to use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fieldbus/library.h"

extern "C" {

// Replaces the bus with one described by JSON text (the bus file format). Returns 0 on
// success; on a fault it keeps the bus it had and writes the fault to stderr.
NifStatus nifsimLoadBus(const char* jsonText);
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
