#include "SimulatorTestSupport.h"

#include <cstdlib>
#include <cstring>

#include "tests/CTestEnvironment.h"

void CSimulatorTest::SetUp() {
    CTestEnvironment::Unset("NEMRA_SIM_BUS");
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    nifsimEnableCallLog(false);
    nifsimResetCounters();
}

void CSimulatorTest::TearDown() {
    CTestEnvironment::Unset("NEMRA_SIM_BUS");
    nifsimUseDefaultBus();
}

SChain CSimulatorTest::Connect() {
    SChain chain;
    EXPECT_EQ(nifOpenSession(nullptr, &chain.hSession), 0);
    InterfaceRecord interfaces[5] = {};
    NifCount nInterfaces = 5;
    EXPECT_EQ(nifGetInterfaceList(chain.hSession, &nInterfaces, interfaces), 0);
    EXPECT_GE(nInterfaces, 1);
    EXPECT_EQ(nifOpenLink(chain.hSession, 0, interfaces[0].name, 0, &chain.hLink), 0);
    return chain;
}

SChain CSimulatorTest::OpenDevice(const std::string& strTag) {
    SChain chain = Connect();
    EXPECT_EQ(nifOpenPhysicalDevice(chain.hLink, 0, strTag.c_str(), &chain.hDevice), 0) << strTag;
    VfdRecord vfds[2] = {};
    NifCount nVfds = 2;
    EXPECT_EQ(nifGetVFDList(chain.hDevice, vfds, &nVfds), 0);
    EXPECT_EQ(nifOpenVfd(chain.hDevice, vfds[0].tag, &chain.hVfd), 0);
    return chain;
}

std::vector<BlockRecord> CSimulatorTest::Blocks(Descriptor hVfd) {
    std::vector<BlockRecord> blocks(20, BlockRecord{});
    NifCount nBlocks = 20;
    EXPECT_EQ(nifGetBlockList(hVfd, 7, blocks.data(), &nBlocks), 0);
    blocks.resize(nBlocks);
    return blocks;
}

std::string CSimulatorTest::BlockTagOfKind(Descriptor hVfd, std::uint32_t nKind) {
    for (const BlockRecord& block : Blocks(hVfd)) {
        if (block.kind == nKind) {
            return FieldText(block.tag, sizeof(block.tag));
        }
    }
    return "";
}

SRead CSimulatorTest::Read(Descriptor hVfd, const std::string& strName, std::uint32_t nSize) {
    SRead read{0, std::vector<std::uint8_t>(nSize, 0xAA)};
    read.nStatus = nifReadObject(hVfd, strName.c_str(), read.bytes.data(), &nSize);
    return read;
}

NifStatus CSimulatorTest::WriteWord(Descriptor hVfd, const std::string& strName,
                                    std::uint16_t nValue) {
    const std::uint8_t wire[2] = {static_cast<std::uint8_t>(nValue >> 8),
                                  static_cast<std::uint8_t>(nValue)};
    return nifWriteObject(hVfd, strName.c_str(), wire, sizeof(wire));
}

std::uint64_t CSimulatorTest::ReadUnsigned(Descriptor hVfd, const std::string& strName,
                                           std::uint32_t nSize) {
    const SRead read = Read(hVfd, strName, nSize);
    EXPECT_EQ(read.nStatus, 0) << strName;
    std::uint64_t nValue = 0;
    for (std::uint8_t nByte : read.bytes) {
        nValue = (nValue << 8) | nByte;
    }
    return nValue;
}

float CSimulatorTest::ReadFloat(Descriptor hVfd, const std::string& strName) {
    const SRead read = Read(hVfd, strName, 4);
    EXPECT_EQ(read.nStatus, 0) << strName;
    return BigEndianFloat(read.bytes.data());
}

std::vector<SSample> CSimulatorTest::UploadSamples(Descriptor hVfd, const std::string& strBlock) {
    const auto nCount =
        static_cast<std::uint16_t>(ReadUnsigned(hVfd, strBlock + ".SIG_COUNTER", 2));
    std::vector<SSample> samples;
    for (std::uint16_t i = 0; i < nCount; ++i) {
        EXPECT_EQ(WriteWord(hVfd, strBlock + ".SIG_INDEX", i), 0);
        const SRead read = Read(hVfd, strBlock + ".SIG_DATA", 32);
        EXPECT_EQ(read.nStatus, 0) << "sample " << i;
        const std::uint8_t* p = read.bytes.data();
        samples.push_back(SSample{BigEndianFloat(p), BigEndianFloat(p + 4), BigEndianFloat(p + 8),
                                  BigEndianFloat(p + 12)});
    }
    return samples;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

float BigEndianFloat(const std::uint8_t* p) {
    const std::uint32_t nBits = BigEndian32(p);
    float fValue = 0;
    std::memcpy(&fValue, &nBits, sizeof(fValue));
    return fValue;
}

std::string FieldText(const char* pField, std::size_t nSize) {
    const void* pNul = std::memchr(pField, '\0', nSize);
    return std::string(pField, pNul != nullptr ? static_cast<const char*>(pNul) - pField : nSize);
}
