// Shared set-up for the stand-in library's tests: a clean default bus with no latency, and a
// chain of descriptors down to one device's first VFD.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fieldbus/library.h"
#include "simulator/nifsim.h"

struct SChain {
    Descriptor hSession = 0;
    Descriptor hLink = 0;
    Descriptor hDevice = 0;
    Descriptor hVfd = 0;
};

struct SRead {
    NifStatus nStatus;
    std::vector<std::uint8_t> bytes;
};

struct SSample {
    float fCommand, fPosition, fTop, fBottom;
};

class CSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Session and link on the first interface.
    SChain Connect();
    // Session, link, the device with that tag and its first VFD; fails the test on any error.
    SChain OpenDevice(const std::string& strTag);
    std::vector<BlockRecord> Blocks(Descriptor hVfd);
    // First block of that kind on the VFD, or "" when there is none.
    std::string BlockTagOfKind(Descriptor hVfd, std::uint32_t nKind);
    SRead Read(Descriptor hVfd, const std::string& strName, std::uint32_t nSize);
    NifStatus WriteWord(Descriptor hVfd, const std::string& strName, std::uint16_t nValue);
    std::uint64_t ReadUnsigned(Descriptor hVfd, const std::string& strName, std::uint32_t nSize);
    float ReadFloat(Descriptor hVfd, const std::string& strName);
    // Every sample of the signature on the block, read as an upload does.
    std::vector<SSample> UploadSamples(Descriptor hVfd, const std::string& strBlock);
};

std::uint32_t BigEndian32(const std::uint8_t* p);
float BigEndianFloat(const std::uint8_t* p);
// Text of a fixed field up to its first NUL, or the whole field.
std::string FieldText(const char* pField, std::size_t nSize);
