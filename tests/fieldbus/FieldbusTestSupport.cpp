#include "FieldbusTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "simulator/nifsim.h"

namespace {

std::string Quoted(const std::string& strText) {
    return "\"" + strText + "\"";
}

std::string ParamJson(const SSimParam& param) {
    std::ostringstream json;
    json << R"({"name": )" << Quoted(param.strName) << R"(, "type": "bytes", "value": [)";
    for (std::size_t i = 0; i < param.bytes.size(); ++i) {
        json << (i == 0 ? "" : ", ") << static_cast<unsigned>(param.bytes[i]);
    }
    json << "]}";
    return json.str();
}

std::string BlockJson(const SSimBlock& block) {
    std::ostringstream json;
    json << R"({"tag": )" << Quoted(block.strTag) << R"(, "kind": )" << block.nKind
         << R"(, "parameters": [)";
    for (std::size_t i = 0; i < block.params.size(); ++i) {
        json << (i == 0 ? "" : ", ") << ParamJson(block.params[i]);
    }
    json << "]}";
    return json.str();
}

std::string DeviceJson(const SSimDevice& device) {
    std::ostringstream json;
    json << R"({"id": )" << Quoted(device.strId) << R"(, "tag": )" << Quoted(device.strTag)
         << R"(, "node": )" << static_cast<unsigned>(device.nNode) << R"(, "vfds": [{"tag": )"
         << Quoted(device.strVfdTag) << R"(, "blocks": [)";
    for (std::size_t i = 0; i < device.blocks.size(); ++i) {
        json << (i == 0 ? "" : ", ") << BlockJson(device.blocks[i]);
    }
    json << "]}]}";
    return json.str();
}

}  // namespace

std::string BusJson(const std::vector<SSimDevice>& devices) {
    std::ostringstream json;
    json << R"({"latencyUs": 0, "interfaces": [{"name": "H1 Port 0", "devices": [)";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        json << (i == 0 ? "" : ", ") << DeviceJson(devices[i]);
    }
    json << "]}]}";
    return json.str();
}

void LoadBus(const std::vector<SSimDevice>& devices) {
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
