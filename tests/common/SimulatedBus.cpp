#include "SimulatedBus.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "simulator/nifsim.h"

namespace {

using nlohmann::json;

// The single's exact value, so the stand-in stores the same single again.
double Exact(float fValue) {
    return static_cast<double>(fValue);
}

json SignatureJson(const SBusSignature& signature) {
    json samples = json::array();
    for (const SSignatureSample& s : signature.samples) {
        samples.push_back({Exact(s.fCommand), Exact(s.fPosition), Exact(s.fTopPressure),
                           Exact(s.fBottomPressure)});
    }
    return {{"flags", signature.nFlags},
            {"sampleTime", Exact(signature.fSampleTime)},
            {"samples", samples}};
}

json BlockJson(const SBusBlock& block) {
    json parameters = json::array();
    for (const SBusParameter& parameter : block.parameters) {
        parameters.push_back(
            {{"name", parameter.strName}, {"type", "bytes"}, {"value", parameter.bytes}});
    }
    json node = {{"tag", block.strTag}, {"kind", block.nKind}, {"parameters", parameters}};
    if (block.signature) {
        node["signature"] = SignatureJson(*block.signature);
    }
    return node;
}

json DeviceJson(const SBusDevice& device) {
    json blocks = json::array();
    for (const SBusBlock& block : device.blocks) {
        blocks.push_back(BlockJson(block));
    }
    return {{"id", device.strId},
            {"tag", device.strTag},
            {"node", device.nNode},
            {"vfds", json::array({{{"tag", device.strVfdTag}, {"blocks", blocks}}})}};
}

}  // namespace

std::string BusJson(const std::vector<SBusDevice>& devices) {
    json list = json::array();
    for (const SBusDevice& device : devices) {
        list.push_back(DeviceJson(device));
    }
    const json bus = {{"latencyUs", 0},
                      {"interfaces", json::array({{{"name", "H1 Port 0"}, {"devices", list}}})}};
    return bus.dump();
}

void LoadBus(const std::vector<SBusDevice>& devices) {
    nifsimUseDefaultBus();  // closes every descriptor left by an earlier test
    ASSERT_EQ(nifsimLoadBus(BusJson(devices).c_str()), 0);
    nifsimSetLatencyUs(0);
    nifsimEnableCallLog(true);
    nifsimResetCounters();
}

std::vector<std::string> LoggedEntries() {
    std::vector<std::string> entries;
    for (unsigned long n = 1; nifsimLoggedEntry(n) != nullptr; ++n) {
        entries.push_back(nifsimLoggedEntry(n));
    }
    return entries;
}

std::optional<std::vector<std::uint8_t>> PeekParameter(const std::string& strDeviceTag,
                                                       const std::string& strObjectName) {
    std::vector<std::uint8_t> bytes(256);
    const long nCopied = nifsimPeekParameter(strDeviceTag.c_str(), strObjectName.c_str(),
                                             bytes.data(), bytes.size());
    if (nCopied < 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(nCopied));
    return bytes;
}
