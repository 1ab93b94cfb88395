// Buses whose device lines cannot be taken at their word: tags that hold " [", control
// characters or all 32 bytes, two lines that read the same, two devices with one tag, more
// devices or blocks than one list call holds. One table for the Upload command, the dialog and
// the console program. Each signature device holds its own number of samples, so the file
// shows which device was uploaded.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "SimulatedBus.h"
#include "fieldbus/BlockKinds.h"
#include "fieldbus/CFieldbusSession.h"
#include "upload/SignatureFlags.h"

// A device of the bus: its tag, node and id; blocks of another kind before the signature
// block; and the samples it holds (0: no signature block).
struct SHostileDevice {
    std::string strTag;
    std::uint8_t nNode;
    std::string strId;
    int nSamples;
    int nBlocksBefore = 1;
};

enum class EHostileChoice {
    Uploads,     // the chosen device is uploaded, by its own tag
    SameTag,     // another device has the chosen one's tag
    ListFull,    // the device list is full, and the tag is not in it
    BlocksFull,  // the VFD's block list is full, without the signature block
};

struct SHostileBus {
    const char* pszName;
    std::vector<SHostileDevice> devices;
    int nChosen;  // the device the user picks
    EHostileChoice eChoice;
};

inline void PrintTo(const SHostileBus& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

// More devices than one list call holds; the last is past what the program can see.
inline std::vector<SHostileDevice> CrowdedBus() {
    std::vector<SHostileDevice> devices;
    for (int i = 0; i <= CFieldbusSession::DEVICE_CAPACITY; ++i) {
        devices.push_back({"FV-" + std::to_string(1000 + i), static_cast<std::uint8_t>(i % 256),
                           "ID-" + std::to_string(i), 0});
    }
    devices.back().nSamples = 3;
    return devices;
}

inline const std::vector<SHostileBus>& HostileBuses() {
    static const std::vector<SHostileBus> s_buses = {
        // The line cut at its first " [" gives the other device's tag.
        {"BracketInTag",
         {{"FV-101", 0x14, "ID-A", 2}, {"FV-101 [A]", 0x15, "ID-B", 3}},
         1,
         EHostileChoice::Uploads},
        {"ControlCharactersInTag",
         {{"FV\x1B[2J\r\n-1", 0x14, "ID-\x07", 4}, {"FV", 0x15, "ID-B", 2}},
         0,
         EHostileChoice::Uploads},
        {"TagOfAllItsBytes",
         {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 0x14, "0123456789ABCDEF0123456789ABCDEF", 5}},
         0,
         EHostileChoice::Uploads},
        // Both lines read "FV [01] ID=1 [02] ID=2": only the record knows which is which.
        {"LinesAlike",
         {{"FV", 0x01, "1 [02] ID=2", 2}, {"FV [01] ID=1", 0x02, "2", 3}},
         1,
         EHostileChoice::Uploads},
        {"TwoDevicesOneTag",
         {{"FV-101", 0x14, "ID-A", 2}, {"FV-101", 0x15, "ID-B", 3}},
         1,
         EHostileChoice::SameTag},
        {"MoreDevicesThanAListHolds", CrowdedBus(), CFieldbusSession::DEVICE_CAPACITY,
         EHostileChoice::ListFull},
        {"MoreBlocksThanAListHolds",
         {{"FV-101", 0x14, "ID-A", 3, CFieldbusSession::BLOCK_CAPACITY}},
         0,
         EHostileChoice::BlocksFull},
    };
    return s_buses;
}

// The buses whose chosen device ends this way.
inline std::vector<SHostileBus> HostileBusesWhere(EHostileChoice eChoice) {
    std::vector<SHostileBus> buses;
    for (const SHostileBus& bus : HostileBuses()) {
        if (bus.eChoice == eChoice) {
            buses.push_back(bus);
        }
    }
    return buses;
}

inline SBusSignature HostileSignature(int nSamples) {
    SBusSignature signature{SIGFLAG_COMPLETE, 0.5f, {}};
    for (int i = 0; i < nSamples; ++i) {
        const float f = static_cast<float>(i);
        signature.samples.push_back({f, f, 0.0f, 0.0f});
    }
    return signature;
}

inline std::string HostileBusJson(const SHostileBus& bus) {
    std::vector<SBusDevice> devices;
    for (const SHostileDevice& device : bus.devices) {
        SBusDevice built{device.strId, device.strTag, device.nNode, "VFD", {}};
        for (int i = 0; i < device.nBlocksBefore; ++i) {
            built.blocks.push_back(
                {"TB_" + std::to_string(i), BLOCK_KIND_TEST_1, {{"ALERT_KEY", {0x01}}}, {}});
        }
        if (device.nSamples > 0) {
            built.blocks.push_back(
                {"SIG", BLOCK_KIND_SIGNATURE, {}, HostileSignature(device.nSamples)});
        }
        devices.push_back(built);
    }
    return BusJson(devices);
}
