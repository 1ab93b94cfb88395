// Kinds of function block, as the block list reports them.
#pragma once

#include <cstdint>

constexpr std::uint32_t BLOCK_KIND_SIGNATURE = 0x00020000;
constexpr std::uint32_t BLOCK_KIND_TEST_1 = 0x800202B0;
constexpr std::uint32_t BLOCK_KIND_TEST_2 = 0x800201D0;
