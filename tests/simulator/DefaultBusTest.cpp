// The built-in bus: one device for each road an upload can take.
#include <set>

#include "SimulatorTestSupport.h"

namespace {

// Pins down what the built-in bus offers, so that code tested against it can rely on each device's
// character. The device list is checked as a whole, then a parameterised test opens one device per
// SRoad entry and compares its blocks, signature flags and samples with that entry. Blocks are
// found by kind, and the tag found is joined with a parameter name to read or write it. The
// remaining tests cover writing to the test blocks and the split between the two VFDs.
constexpr std::uint32_t KIND_SIGNATURE = 0x00020000;
constexpr std::uint32_t KIND_TEST_1 = 0x800202B0;
constexpr std::uint32_t KIND_TEST_2 = 0x800201D0;

class CDefaultBusTest : public CSimulatorTest {};

TEST_F(CDefaultBusTest, DevicesLookLikeRealOnes) {
    const SChain chain = Connect();
    DeviceRecord devices[250];
    NifCount nCount = 250;
    std::uint16_t nAux = 0;
    ASSERT_EQ(nifGetDeviceList(chain.hLink, devices, &nCount, &nAux), 0);
    ASSERT_EQ(nCount, 5);
    std::set<std::uint8_t> nodes;
    for (NifCount i = 0; i < nCount; ++i) {
        EXPECT_EQ(FieldText(devices[i].deviceId, DEVICE_ID_SIZE).size(), 32u);
        nodes.insert(devices[i].nodeAddress);
        EXPECT_GE(devices[i].nodeAddress, 0x14);
        EXPECT_LE(devices[i].nodeAddress, 0x20);
    }
    // Duplicates collapse in the set, so equal sizes mean that no two devices share a node
    // address.
    EXPECT_EQ(nodes.size(), nCount);
}

// What one device must show. The flags and sample minimum are compared only when bSignature is
// set, so entries without a signature leave them at 0.
struct SRoad {
    const char* pszTag;
    bool bSignature;
    std::uint8_t nFlags;
    unsigned nMinSamples;
    bool bTestBlocks;
};

class CDefaultBusRoadTest : public CDefaultBusTest, public testing::WithParamInterface<SRoad> {};

TEST_P(CDefaultBusRoadTest, DeviceShowsItsRoad) {
    const SRoad& road = GetParam();
    const SChain chain = OpenDevice(road.pszTag);
    const std::vector<BlockRecord> blocks = Blocks(chain.hVfd);
    EXPECT_GE(blocks.size(), 3u) << "a few ordinary blocks too";
    const std::string strSignature = BlockTagOfKind(chain.hVfd, KIND_SIGNATURE);
    // An empty tag means no block of that kind. Fatal on a mismatch, since the names read below
    // are built from the tag.
    ASSERT_EQ(!strSignature.empty(), road.bSignature);
    if (road.bSignature) {
        EXPECT_EQ(ReadUnsigned(chain.hVfd, strSignature + ".SIG_FLAGS", 1), road.nFlags);
        EXPECT_GT(ReadFloat(chain.hVfd, strSignature + ".SAMPLE_TIME"), 0.0f);
        const std::vector<SSample> samples = UploadSamples(chain.hVfd, strSignature);
        EXPECT_GE(samples.size(), road.nMinSamples);
        // The command must lie within 0 to 100 inclusive, while the position may overshoot by less
        // than 1 at either end.
        for (const SSample& s : samples) {
            EXPECT_TRUE(s.fCommand >= 0 && s.fCommand <= 100) << s.fCommand;
            EXPECT_TRUE(s.fPosition > -1 && s.fPosition < 101) << s.fPosition;
            EXPECT_TRUE(s.fTop > 0 && s.fTop < 20.5f) << s.fTop;
        }
    }
    const std::string strTest1 = BlockTagOfKind(chain.hVfd, KIND_TEST_1);
    const std::string strTest2 = BlockTagOfKind(chain.hVfd, KIND_TEST_2);
    // Both kinds must be present to count; one alone is treated as having no test blocks.
    EXPECT_EQ(!strTest1.empty() && !strTest2.empty(), road.bTestBlocks);
}

INSTANTIATE_TEST_SUITE_P(Devices, CDefaultBusRoadTest,
                         testing::Values(SRoad{"FV-101", true, 0x0E, 200, false},
                                         SRoad{"FV-102", true, 0x04, 200, false},
                                         SRoad{"PV-205", true, 0x0A, 50, false},
                                         SRoad{"TV-310", false, 0, 0, true},
                                         SRoad{"TT-410", false, 0, 0, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "FV-101" becomes "FV101".
                             std::string strName = info.param.pszTag;
                             strName.erase(strName.find('-'), 1);
                             return strName;
                         });

// Test mode maps the signature onto these parameters, seeds them and walks STRATEGY.
TEST_F(CDefaultBusTest, TestModeParametersTakeTheirSeeds) {
    const SChain chain = OpenDevice("TV-310");
    const std::string strTest1 = BlockTagOfKind(chain.hVfd, KIND_TEST_1);
    const std::string strTest2 = BlockTagOfKind(chain.hVfd, KIND_TEST_2);
    struct SSeed {
        std::string strName;
        std::vector<std::uint8_t> wire;
    };
    // Big-endian bytes as they are written: 0x0064 is 100, 0x0063 is 99 and 0x3E99999A is the
    // float nearest 0.3.
    const SSeed seeds[] = {
        {strTest2 + ".STRATEGY", {0x00, 0x64}},
        {strTest1 + ".ALERT_KEY", {0x0E}},
        {strTest2 + ".HI_LIM", {0x3E, 0x99, 0x99, 0x9A}},
        {strTest1 + ".STRATEGY", {0x00, 0x63}},
    };
    for (const SSeed& seed : seeds) {
        // Asks for 100 bytes without knowing the length, which works because a read may ask for
        // more than the parameter holds. The read after the write asks for the exact size, so the
        // bytes can be compared whole.
        EXPECT_EQ(Read(chain.hVfd, seed.strName, 100).nStatus, 0) << "probe " << seed.strName;
        ASSERT_EQ(
            nifWriteObject(chain.hVfd, seed.strName.c_str(), seed.wire.data(), seed.wire.size()), 0)
            << seed.strName;
        EXPECT_EQ(Read(chain.hVfd, seed.strName, seed.wire.size()).bytes, seed.wire);
    }
    EXPECT_EQ(Read(chain.hVfd, strTest1 + ".TAG_DESC", 32).nStatus, 0);
}

TEST_F(CDefaultBusTest, OnlyTheFirstVfdHoldsBlocks) {
    const SChain chain = OpenDevice("FV-101");
    VfdRecord vfds[2];
    NifCount nCount = 2;
    ASSERT_EQ(nifGetVFDList(chain.hDevice, vfds, &nCount), 0);
    ASSERT_EQ(nCount, 2);
    Descriptor hSecond = 0;
    // Opened by the tag just listed, so the record's name must be usable as it stands.
    ASSERT_EQ(nifOpenVfd(chain.hDevice, vfds[1].tag, &hSecond), 0);
    EXPECT_TRUE(Blocks(hSecond).empty());
    EXPECT_FALSE(BlockTagOfKind(chain.hVfd, KIND_SIGNATURE).empty());
}

}  // namespace
