#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CRecordingList.h"
#include "CRecordingPrompt.h"
#include "SimulatedBus.h"
#include "fieldbus/BlockKinds.h"
#include "fieldbus/CByteParam.h"
#include "fieldbus/CFieldbusSession.h"
#include "fieldbus/CFloatParam.h"
#include "fieldbus/CRecordParam.h"
#include "fieldbus/CWordParam.h"
#include "simulator/nifsim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const SBusParameter SIG_FLAGS = {"SIG_FLAGS", {0x0E}};
const SBusParameter SIG_INDEX = {"SIG_INDEX", {0x00, 0x00}};
const SBusParameter SIG_COUNTER = {"SIG_COUNTER", {0x01, 0x2C}};
const SBusParameter SAMPLE_TIME = {"SAMPLE_TIME", {0x3E, 0x99, 0x99, 0x9A}};

const std::vector<SBusDevice> BUS = {
    // Two signature blocks; only the second carries the signature.
    {"0050434C2D5A-PV-0001",
     "PV-301",
     0x14,
     "VFD_PV301",
     {{"RESOURCE", 0x00010000, {}},
      {"SIGNATURE_A", BLOCK_KIND_SIGNATURE, {{"SIG_OTHER", {0x00}}}},
      {"TRANSDUCER", 0x00030000, {}},
      {"SIGNATURE_B", BLOCK_KIND_SIGNATURE, {SIG_FLAGS, SIG_INDEX, SIG_COUNTER, SAMPLE_TIME}}}},
    // No signature block at all.
    {"0050434C2D5A-PV-0002", "FV-120", 0x0A, "VFD_FV120", {{"AO_BLOCK", BLOCK_KIND_TEST_1, {}}}},
    // One block only, so its block list is shorter than the first device's.
    {"0050434C2D5A-PV-0003", "LV-007", 0x1F, "VFD_LV007", {{"RESOURCE", 0x00010000, {}}}},
};

class CBlockParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBus(BUS);
        ASSERT_EQ(m_session.ConnectAfresh(), 0);
        Open("PV-301");
        g_pSession = &m_session;
    }
    void TearDown() override {
        nifsimClearFaults();
        g_pSession = nullptr;
    }
    void Open(const std::string& strTag) {
        m_session.SetDeviceTag(strTag);
        ASSERT_EQ(m_session.OpenDevice(), 0);
    }
    Bytes Peek(const std::string& strObject) {
        Bytes bytes(64);
        const long nBytes = nifsimPeekParameter(m_session.DeviceTag().c_str(), strObject.c_str(),
                                                bytes.data(), bytes.size());
        bytes.resize(nBytes < 0 ? 0 : static_cast<std::size_t>(nBytes));
        return bytes;
    }

    CRecordingPrompt m_prompt;
    CFieldbusSession m_session{m_prompt};
};

struct SResolveCase {
    const char* pszName;
    const char* pszDevice;
    std::uint32_t nKind;
    const char* pszParameter;
    const char* pszExpected;
};

void PrintTo(const SResolveCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class CResolveTest : public CBlockParamTest, public ::testing::WithParamInterface<SResolveCase> {};

TEST_P(CResolveTest, NamesTheFirstBlockOfTheKindThatAnswers) {
    const SResolveCase& c = GetParam();
    Open(c.pszDevice);
    CBlockParam param;
    param.m_strName = "stale";
    param.Resolve(c.nKind, c.pszParameter);
    EXPECT_EQ(param.m_strName, c.pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CResolveTest,
    ::testing::Values(
        SResolveCase{"SecondOfTwoBlocks", "PV-301", BLOCK_KIND_SIGNATURE, "SIG_FLAGS",
                     "SIGNATURE_B.SIG_FLAGS"},
        SResolveCase{"FirstOfTwoBlocks", "PV-301", BLOCK_KIND_SIGNATURE, "SIG_OTHER",
                     "SIGNATURE_A.SIG_OTHER"},
        SResolveCase{"NoParameterAnywhere", "PV-301", BLOCK_KIND_SIGNATURE, "HI_LIM", ""},
        SResolveCase{"NoBlockOfTheKind", "FV-120", BLOCK_KIND_SIGNATURE, "SIG_FLAGS", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(CBlockParamTest, ResolveProbesOnlyBlocksOfTheKind) {
    nifsimEnableCallLog(true);
    nifsimResetCounters();
    CByteParam flags(BLOCK_KIND_SIGNATURE, "SIG_FLAGS");
    EXPECT_EQ(flags.m_strName, "SIGNATURE_B.SIG_FLAGS");
    const std::vector<std::string> calls = LoggedEntries();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"nifGetBlockList", "nifReadObject", "nifReadObject"}));
    EXPECT_STREQ(nifsimLoggedObject(2), "SIGNATURE_A.SIG_FLAGS");
}

// A failing block-list call that still left a matching record behind must find nothing.
TEST_F(CBlockParamTest, ResolveAfterAFailedBlockListFindsNothing) {
    BlockRecord block{};
    std::strcpy(block.tag, "SIGNATURE_B");
    block.kind = BLOCK_KIND_SIGNATURE;
    nifsimOverrideList("nifGetBlockList", 17, 1, &block, sizeof(block));
    CByteParam flags(BLOCK_KIND_SIGNATURE, "SIG_FLAGS");
    EXPECT_EQ(flags.m_strName, "");
}

// The previous device's short block list must not cut this one's short.
TEST_F(CBlockParamTest, ResolveSeesEveryBlockAfterAShorterList) {
    Open("LV-007");
    CBlockParam probe;
    probe.Resolve(BLOCK_KIND_SIGNATURE, "SIG_FLAGS");
    ASSERT_EQ(m_session.Blocks().size(), 1u);
    Open("PV-301");
    CByteParam flags(BLOCK_KIND_SIGNATURE, "SIG_FLAGS");
    EXPECT_EQ(flags.m_strName, "SIGNATURE_B.SIG_FLAGS");
}

TEST_F(CBlockParamTest, ByteReadsAndWritesOneByte) {
    CByteParam flags(BLOCK_KIND_SIGNATURE, "SIG_FLAGS");
    ASSERT_EQ(flags.Read(), 0);
    EXPECT_EQ(flags.m_value, 0x0E);
    flags.m_value = 0x84;
    ASSERT_EQ(flags.Write(), 0);
    EXPECT_EQ(Peek("SIGNATURE_B.SIG_FLAGS"), Bytes{0x84});
}

TEST_F(CBlockParamTest, WordTravelsBigEndianAndStaysInHostOrder) {
    CWordParam counter;
    counter.Resolve(BLOCK_KIND_SIGNATURE, "SIG_COUNTER");
    ASSERT_EQ(counter.Read(), 0);
    EXPECT_EQ(counter.m_value, 300);

    counter.m_value = 100;
    ASSERT_EQ(counter.Write(), 0);
    EXPECT_EQ(Peek("SIGNATURE_B.SIG_COUNTER"), (Bytes{0x00, 0x64}));
    EXPECT_EQ(counter.m_value, 100);
}

TEST_F(CBlockParamTest, FloatTravelsBigEndianAndStaysInHostOrder) {
    CFloatParam time;
    time.Resolve(BLOCK_KIND_SIGNATURE, "SAMPLE_TIME");
    ASSERT_EQ(time.Read(), 0);
    EXPECT_EQ(time.m_value, 0.3f);

    time.m_value = -1.5f;
    ASSERT_EQ(time.Write(), 0);
    EXPECT_EQ(Peek("SIGNATURE_B.SAMPLE_TIME"), (Bytes{0xBF, 0xC0, 0x00, 0x00}));
    EXPECT_EQ(time.m_value, -1.5f);

    time.m_value = 0.3f;
    ASSERT_EQ(time.Write(), 0);
    EXPECT_EQ(Peek("SIGNATURE_B.SAMPLE_TIME"), (Bytes{0x3E, 0x99, 0x99, 0x9A}));
    EXPECT_EQ(time.m_value, 0.3f);
}

// A failed read keeps the bytes the library left, unconverted; a failed write still restores
// host order.
TEST_F(CBlockParamTest, FailedTransfersSkipTheConversionButNotTheRestore) {
    CWordParam counter;
    counter.Resolve(BLOCK_KIND_SIGNATURE, "SIG_COUNTER");
    const std::uint8_t wire[] = {0x01, 0x2C};
    nifsimOverrideRead(counter.m_strName.c_str(), 23, wire, sizeof(wire));
    EXPECT_EQ(counter.Read(), 23);
    std::uint16_t nExpected;
    std::memcpy(&nExpected, wire, sizeof(nExpected));
    EXPECT_EQ(counter.m_value, nExpected);

    CFloatParam time;
    time.Resolve(BLOCK_KIND_SIGNATURE, "SAMPLE_TIME");
    time.m_value = 2.5f;
    nifsimFailNext("nifWriteObject", 1, 24, nullptr);
    EXPECT_EQ(time.Write(), 24);
    EXPECT_EQ(time.m_value, 2.5f);
    counter.m_value = 7;
    nifsimFailNext("nifWriteObject", 1, 25, nullptr);
    EXPECT_EQ(counter.Write(), 25);
    EXPECT_EQ(counter.m_value, 7);
}

TEST_F(CBlockParamTest, RecordReadsThirtyTwoBytesAsTheyCome) {
    CRecordParam data;
    data.Resolve(BLOCK_KIND_SIGNATURE, "SIG_COUNTER");  // any resolvable name
    Bytes wire(40);
    for (std::size_t i = 0; i < wire.size(); ++i) {
        wire[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    nifsimOverrideRead(nullptr, 0, wire.data(), wire.size());
    ASSERT_EQ(data.Read(), 0);
    EXPECT_EQ(Bytes(data.m_value, data.m_value + 32), Bytes(wire.begin(), wire.begin() + 32));
    EXPECT_EQ(data.m_value[32], 0);
}

TEST_F(CBlockParamTest, UnresolvedNameStillAsksTheLibrary) {
    CWordParam index;
    nifsimResetCounters();
    EXPECT_NE(index.Read(), 0);
    EXPECT_EQ(nifsimCallCount("nifReadObject"), 1u);
}

}  // namespace
