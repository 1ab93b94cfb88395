// Simulated buses for the tests, described as the stand-in library loads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "upload/SSignatureSample.h"

struct SBusParameter {
    std::string strName;
    std::vector<std::uint8_t> bytes;  // big-endian, as the device stores them
};

struct SBusSignature {
    std::uint8_t nFlags;
    float fSampleTime;
    std::vector<SSignatureSample> samples;  // SIG_COUNTER is their number
};

struct SBusBlock {
    std::string strTag;
    std::uint32_t nKind;
    std::vector<SBusParameter> parameters;
    std::optional<SBusSignature> signature = std::nullopt;
};

struct SBusDevice {
    std::string strId;
    std::string strTag;
    std::uint8_t nNode;
    std::string strVfdTag;
    std::vector<SBusBlock> blocks;
};

// JSON text of a bus with one interface, "H1 Port 0", holding these devices, without latency.
std::string BusJson(const std::vector<SBusDevice>& devices);

// Loads the bus into the stand-in library and starts counting and logging calls afresh.
void LoadBus(const std::vector<SBusDevice>& devices);

// Entry points of the logged calls, in order.
std::vector<std::string> LoggedEntries();

// The parameter's stored bytes on that device, or none when it has no such parameter.
std::optional<std::vector<std::uint8_t>> PeekParameter(const std::string& strDeviceTag,
                                                       const std::string& strObjectName);
