// Simulated buses for the upload tests, loaded into the stand-in library.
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
    std::optional<SBusSignature> signature;
};

struct SBusDevice {
    std::string strId;
    std::string strTag;
    std::uint8_t nNode;
    std::string strVfdTag;
    std::vector<SBusBlock> blocks;
};

// JSON text of a bus with one interface holding these devices, without latency.
std::string BusJson(const std::vector<SBusDevice>& devices);

// The parameter's stored bytes on that device, or none when it has no such parameter.
std::optional<std::vector<std::uint8_t>> PeekParameter(const std::string& strDeviceTag,
                                                       const std::string& strObjectName);
