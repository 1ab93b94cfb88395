#include "CBenchBus.h"

#include "simulator/nifsim.h"

bool CBenchBus::Load(const std::vector<int>& sampleCounts) {
    std::string strJson =
        R"({"latencyUs": 0, "interfaces": [{"name": "Bench Port 0", "devices": [)";
    int nNode = 0x10;
    for (const int nSamples : sampleCounts) {
        if (nNode > 0x10) {
            strJson += ',';
        }
        strJson += DeviceJson(nSamples, nNode++);
    }
    strJson += "]}]}";
    return nifsimLoadBus(strJson.c_str()) == 0;
}

std::string CBenchBus::DeviceTag(int nSamples) {
    return "FV-N" + std::to_string(nSamples);
}

std::string CBenchBus::SignatureBlockTag(int nSamples) {
    return "SIG_N" + std::to_string(nSamples);
}

std::string CBenchBus::DeviceLine(const CFieldbusSession& session, int nSamples) {
    const std::string strPrefix = DeviceTag(nSamples) + " [";
    for (const DeviceRecord& record : session.Devices()) {
        const std::string strLine = CFieldbusSession::DeviceLine(record);
        if (strLine.rfind(strPrefix, 0) == 0) {
            return strLine;
        }
    }
    return std::string();
}

// A resource block first, so the upload's search for the signature block has one to pass.
std::string CBenchBus::DeviceJson(int nSamples, int nNode) {
    const std::string strSamples = std::to_string(nSamples);
    return R"({"id": "4B45537200-PELTO7200-BENCH)" + strSamples + R"(", "tag": ")" +
           DeviceTag(nSamples) + R"(", "node": )" + std::to_string(nNode) +
           R"(, "vfds": [{"tag": "FBAP VFD", "blocks": [)"
           R"({"tag": "RB_N)" +
           strSamples +
           R"(", "kind": "0x80020133", "parameters": [{"name": "ALERT_KEY", "type": "u8", "value": 1}]},)"
           R"({"tag": ")" +
           SignatureBlockTag(nSamples) +
           R"(", "kind": "0x00020000", "signature": {"flags": "0x0E", "sampleTime": 0.1,)"
           R"( "model": {"test": "ramp", "samples": )" +
           strSamples + "}}}]}]}";
}
