// Bits of the device's SIG_FLAGS byte; the others are not looked at.
#pragma once

#include <cstdint>

constexpr std::uint8_t SIGFLAG_PRESSURE = 0x02;  // samples carry top and bottom pressures
constexpr std::uint8_t SIGFLAG_COMPLETE = 0x04;  // the device finished taking the signature
constexpr std::uint8_t SIGFLAG_RAMP = 0x08;      // a ramp signature; clear means a step
