// The bus the benchmarks upload from: one interface, one device per signature size, each with
// a complete ramp signature with pressures made by the stand-in's actuator model.
#pragma once

#include <string>
#include <vector>

#include "fieldbus/CFieldbusSession.h"

class CBenchBus {
public:
    // Loads a bus holding one device for each sample count, without latency. False on a fault.
    static bool Load(const std::vector<int>& sampleCounts);

    static std::string DeviceTag(int nSamples);
    static std::string SignatureBlockTag(int nSamples);
    // The device's line as a connected session lists it; empty when it is not listed.
    static std::string DeviceLine(const CFieldbusSession& session, int nSamples);

private:
    static std::string DeviceJson(int nSamples, int nNode);
};
