#include "CDefaultBus.h"

#include "CBusLoader.h"

namespace {

// FV-101 complete ramp with pressures; FV-102 complete step without; PV-205 a ramp cut short;
// TV-310 older firmware without a signature block (test mode); TT-410 a transmitter with
// neither. Kinds 0x00020000, 0x800202B0 and 0x800201D0 are the ones an upload looks for.
const char g_szDefaultBus[] = R"json({
  "latencyUs": 2000,
  "interfaces": [{
    "name": "H1 Port 0",
    "devices": [
      {
        "id": "4B45537200-PELTO7200-00019A00471", "tag": "FV-101", "node": "0x14",
        "vfds": [
          {"tag": "FBAP VFD", "blocks": [
            {"tag": "RB_FV101", "kind": "0x80020133", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Feed valve resource"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 1},
              {"name": "MANUFAC_ID", "type": "u32", "value": "0x4B4553", "writable": false},
              {"name": "DEV_TYPE", "type": "u16", "value": "0x7200", "writable": false},
              {"name": "DEV_REV", "type": "u8", "value": 3, "writable": false}]},
            {"tag": "TB_FV101", "kind": "0x80028001", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Valve transducer"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 1},
              {"name": "FINAL_VALUE_RANGE_HI", "type": "float", "value": 100.0}]},
            {"tag": "AO_FV101", "kind": "0x80020102", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Feed flow output"},
              {"name": "STRATEGY", "type": "u16", "value": 10},
              {"name": "ALERT_KEY", "type": "u8", "value": 1}]},
            {"tag": "PID_FV101", "kind": "0x80020108", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Feed flow control"},
              {"name": "STRATEGY", "type": "u16", "value": 10},
              {"name": "ALERT_KEY", "type": "u8", "value": 1},
              {"name": "GAIN", "type": "float", "value": 0.8},
              {"name": "RESET", "type": "float", "value": 12.0}]},
            {"tag": "SIG_FV101", "kind": "0x00020000",
             "signature": {"flags": "0x0E", "sampleTime": 0.1,
                           "model": {"test": "ramp", "samples": 400, "seed": 101}}}]},
          {"tag": "MIB VFD", "blocks": []}]
      },
      {
        "id": "4B45537200-PELTO7200-00019A00472", "tag": "FV-102", "node": "0x15",
        "vfds": [
          {"tag": "FBAP VFD", "blocks": [
            {"tag": "RB_FV102", "kind": "0x80020133", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Bypass valve resource"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 2},
              {"name": "MANUFAC_ID", "type": "u32", "value": "0x4B4553", "writable": false},
              {"name": "DEV_TYPE", "type": "u16", "value": "0x7200", "writable": false},
              {"name": "DEV_REV", "type": "u8", "value": 3, "writable": false}]},
            {"tag": "TB_FV102", "kind": "0x80028001", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Valve transducer"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 2}]},
            {"tag": "AO_FV102", "kind": "0x80020102", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Bypass output"},
              {"name": "STRATEGY", "type": "u16", "value": 20},
              {"name": "ALERT_KEY", "type": "u8", "value": 2}]},
            {"tag": "SIG_FV102", "kind": "0x00020000",
             "signature": {"flags": "0x04", "sampleTime": 0.05,
                           "model": {"test": "step", "samples": 300, "seed": 102,
                                     "staticFrictionPsi": 0.9, "slidingFrictionPsi": 0.8}}}]}]
      },
      {
        "id": "4B45537200-PELTO7200-00019A00488", "tag": "PV-205", "node": "0x17",
        "vfds": [
          {"tag": "FBAP VFD", "blocks": [
            {"tag": "RB_PV205", "kind": "0x80020133", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Drum pressure resource"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 5},
              {"name": "MANUFAC_ID", "type": "u32", "value": "0x4B4553", "writable": false},
              {"name": "DEV_TYPE", "type": "u16", "value": "0x7200", "writable": false},
              {"name": "DEV_REV", "type": "u8", "value": 3, "writable": false}]},
            {"tag": "TB_PV205", "kind": "0x80028001", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Valve transducer"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 5}]},
            {"tag": "AO_PV205", "kind": "0x80020102", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Drum pressure output"},
              {"name": "STRATEGY", "type": "u16", "value": 30},
              {"name": "ALERT_KEY", "type": "u8", "value": 5}]},
            {"tag": "PID_PV205", "kind": "0x80020108", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Drum pressure control"},
              {"name": "STRATEGY", "type": "u16", "value": 30},
              {"name": "ALERT_KEY", "type": "u8", "value": 5},
              {"name": "GAIN", "type": "float", "value": 1.5},
              {"name": "RESET", "type": "float", "value": 4.0}]},
            {"tag": "SIG_PV205", "kind": "0x00020000",
             "signature": {"flags": "0x0A", "sampleTime": 0.1,
                           "model": {"test": "ramp", "samples": 400, "recorded": 137,
                                     "seed": 205}}}]},
          {"tag": "MIB VFD", "blocks": []}]
      },
      {
        "id": "4B45537200-PELTO7200-00017C00105", "tag": "TV-310", "node": "0x1A",
        "vfds": [
          {"tag": "FBAP VFD", "blocks": [
            {"tag": "RB_TV310", "kind": "0x80020133", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Steam valve resource"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 7},
              {"name": "MANUFAC_ID", "type": "u32", "value": "0x4B4553", "writable": false},
              {"name": "DEV_TYPE", "type": "u16", "value": "0x7200", "writable": false},
              {"name": "DEV_REV", "type": "u8", "value": 1, "writable": false}]},
            {"tag": "TB_TV310", "kind": "0x800202B0", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Valve transducer"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 7}]},
            {"tag": "AO_TV310", "kind": "0x80020102", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Steam output"},
              {"name": "STRATEGY", "type": "u16", "value": 40},
              {"name": "ALERT_KEY", "type": "u8", "value": 7}]},
            {"tag": "PID_TV310", "kind": "0x800201D0", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Steam temperature control"},
              {"name": "STRATEGY", "type": "u16", "value": 40},
              {"name": "ALERT_KEY", "type": "u8", "value": 7},
              {"name": "HI_LIM", "type": "float", "value": 250.0},
              {"name": "GAIN", "type": "float", "value": 0.6}]}]}]
      },
      {
        "id": "0043A14100-TTH4100-0000812006654", "tag": "TT-410", "node": "0x20",
        "vfds": [
          {"tag": "FBAP VFD", "blocks": [
            {"tag": "RB_TT410", "kind": "0x80020133", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Steam temperature"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 7},
              {"name": "MANUFAC_ID", "type": "u32", "value": "0x0043A1", "writable": false},
              {"name": "DEV_TYPE", "type": "u16", "value": "0x4100", "writable": false}]},
            {"tag": "TB_TT410", "kind": "0x80028101", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Sensor 1"},
              {"name": "STRATEGY", "type": "u16", "value": 0},
              {"name": "ALERT_KEY", "type": "u8", "value": 7}]},
            {"tag": "AI_TT410", "kind": "0x80020101", "parameters": [
              {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Steam temperature"},
              {"name": "STRATEGY", "type": "u16", "value": 40},
              {"name": "ALERT_KEY", "type": "u8", "value": 7},
              {"name": "HI_LIM", "type": "float", "value": 260.0}]}]}]
      }
    ]
  }]
})json";

}  // namespace

const char* CDefaultBus::Json() {
    return g_szDefaultBus;
}

std::shared_ptr<CBus> CDefaultBus::Build() {
    return CBusLoader::Parse(g_szDefaultBus);
}
