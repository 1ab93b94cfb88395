// Reading and writing parameters by object name, and the signature record behind SIG_DATA.
#include <cstring>
#include <vector>

#include "SimulatorTestSupport.h"

namespace {

// One device whose block holds one parameter of each type, plus a small signature.
const char* const g_pszTypesBus = R"({
  "interfaces": [{"name": "bench", "devices": [{
    "id": "ID-1", "tag": "DEV", "node": 20,
    "vfds": [{"tag": "VFD", "blocks": [
      {"tag": "B", "kind": 1, "parameters": [
        {"name": "U8", "type": "u8", "value": 200},
        {"name": "U16", "type": "u16", "value": 300},
        {"name": "U32", "type": "u32", "value": "0x800202B0"},
        {"name": "I16", "type": "i16", "value": -2},
        {"name": "F", "type": "float", "value": 0.3},
        {"name": "TEXT", "type": "text", "size": 6, "value": "ab"},
        {"name": "RAW", "type": "bytes", "value": [1, 2, 3]},
        {"name": "FIXED", "type": "u16", "value": 7, "writable": false}]},
      {"tag": "SIG", "kind": "0x00020000", "signature": {
        "flags": "0x0E", "sampleTime": 0.25,
        "samples": [[0, 0.5, 3, 0], [10, 9.5, 4.25, 0.125], [20, 19.5, 5.5, -0.25]]}}]}]}]}]
})";

// Replaces the bus set up by the base class with the small one above and opens its only device.
// Each test starts from a fresh load, so values written by one test are not seen by the next.
class CObjectsTest : public CSimulatorTest {
protected:
    void SetUp() override {
        CSimulatorTest::SetUp();
        // Must come before OpenDevice, since "DEV" exists only on this bus. If the load fails, the
        // fatal assertion ends the setup and the test body is not run.
        ASSERT_EQ(nifsimLoadBus(g_pszTypesBus), 0);
        // Set after the load so that no latency from it remains and the many reads below run
        // without delay.
        nifsimSetLatencyUs(0);
        m_chain = OpenDevice("DEV");
    }
    SChain m_chain;
};

struct SStoredCase {
    const char* pszName;
    std::vector<std::uint8_t> wire;
};

TEST_F(CObjectsTest, ValuesAreStoredBigEndian) {
    // Expected bytes follow from the bus text: 300 is 0x012C, -2 is 0xFFFE in two's complement and
    // 0.25 is 0x3E800000. Text is padded with spaces to its size of 6, and SIG_COUNTER is the
    // number of samples, 3.
    const SStoredCase cases[] = {
        {"B.U8", {200}},
        {"B.U16", {0x01, 0x2C}},
        {"B.U32", {0x80, 0x02, 0x02, 0xB0}},
        {"B.I16", {0xFF, 0xFE}},
        {"B.F", {0x3E, 0x99, 0x99, 0x9A}},
        {"B.TEXT", {'a', 'b', ' ', ' ', ' ', ' '}},
        {"B.RAW", {1, 2, 3}},
        {"SIG.SAMPLE_TIME", {0x3E, 0x80, 0x00, 0x00}},
        {"SIG.SIG_COUNTER", {0x00, 0x03}},
        {"SIG.SIG_FLAGS", {0x0E}},
    };
    for (const SStoredCase& c : cases) {
        const SRead read = Read(m_chain.hVfd, c.pszName, static_cast<std::uint32_t>(c.wire.size()));
        EXPECT_EQ(read.nStatus, 0) << c.pszName;
        EXPECT_EQ(read.bytes, c.wire) << c.pszName;
        // The same value is fetched without a descriptor, to show that both ways agree. The 16
        // bytes of room exceed the longest case, so the result is the parameter's full length, and
        // the buffer is then trimmed to it.
        std::vector<std::uint8_t> peeked(16, 0);
        EXPECT_EQ(nifsimPeekParameter("DEV", c.pszName, peeked.data(), peeked.size()),
                  static_cast<long>(c.wire.size()));
        peeked.resize(c.wire.size());
        EXPECT_EQ(peeked, c.wire) << c.pszName;
    }
}

// A read asks for at least the parameter's length and gets the value followed by zeros.
TEST_F(CObjectsTest, ReadSizeMustCoverTheParameter) {
    struct SCase {
        const char* pszName;
        std::uint32_t nSize;
        bool bOk;
    };
    // SIG_DATA is 32 bytes long, so 31 is refused. It can be read at once here because SIG_INDEX
    // starts on an existing sample.
    const SCase cases[] = {
        {"B.U16", 1, false},        {"B.U16", 2, true},          {"B.U16", 100, true},
        {"B.U8", 0, false},         {"B.F", 3, false},           {"SIG.SIG_DATA", 31, false},
        {"SIG.SIG_DATA", 32, true}, {"SIG.SIG_DATA", 100, true},
    };
    for (const SCase& c : cases) {
        const SRead read = Read(m_chain.hVfd, c.pszName, c.nSize);
        EXPECT_EQ(read.nStatus == 0, c.bOk) << c.pszName << " size " << c.nSize;
    }
    const SRead probe = Read(m_chain.hVfd, "B.U16", 100);
    ASSERT_EQ(probe.nStatus, 0);
    EXPECT_EQ(probe.bytes[0], 0x01);
    EXPECT_EQ(probe.bytes[1], 0x2C);
    // Builds the expected buffer in place: 0x012C in the first two bytes and 98 zeros after them.
    EXPECT_EQ(probe.bytes, [] {
        std::vector<std::uint8_t> expected(100, 0);
        expected[0] = 0x01;
        expected[1] = 0x2C;
        return expected;
    }());
}

TEST_F(CObjectsTest, UnknownNamesFail) {
    // Names must match exactly: letter case, a trailing space, a missing half or an extra part
    // each make them unknown. The size of 100 rules out a short buffer as the cause.
    for (const char* pszName : {"", "B", "B.", ".U16", "B.u16", "B.U16 ", "SIG_FV101.SIG_FLAGS",
                                "U16", "SIG.SIG_DATA.X"}) {
        EXPECT_NE(Read(m_chain.hVfd, pszName, 100).nStatus, 0) << '"' << pszName << '"';
    }
}

TEST_F(CObjectsTest, WriteNeedsTheExactLengthAndAWritableParameter) {
    struct SCase {
        const char* pszName;
        std::vector<std::uint8_t> bytes;
        bool bOk;
    };
    // Lengths that differ in either direction are refused, not padded or cut. The refused writes
    // to FIXED, SIG_DATA and SIG_COUNTER have the right length, so they fail only because those
    // parameters cannot be written.
    const SCase cases[] = {
        {"B.U16", {0x00, 0x64}, true},
        {"B.U16", {0x64}, false},
        {"B.U16", {0x00, 0x00, 0x64}, false},
        {"B.F", {0x3F, 0x80, 0x00, 0x00}, true},
        {"B.TEXT", {'x', 'y', 'z', 0, 0, 0}, true},
        {"B.FIXED", {0x00, 0x08}, false},
        {"SIG.SIG_DATA", std::vector<std::uint8_t>(32, 0), false},
        {"SIG.SIG_COUNTER", {0x00, 0x09}, false},
        {"SIG.SIG_INDEX", {0x00, 0x02}, true},
        {"B.NONE", {0x00}, false},
    };
    for (const SCase& c : cases) {
        std::vector<std::uint8_t> before(64, 0);
        // Is -1 for B.NONE, which does no harm because the length is used only for writes that
        // should succeed. It still holds after such a write, as only an exact length is accepted.
        const long nLength = nifsimPeekParameter("DEV", c.pszName, before.data(), before.size());
        const NifStatus nStatus =
            nifWriteObject(m_chain.hVfd, c.pszName, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(nStatus == 0, c.bOk) << c.pszName << " with " << c.bytes.size() << " bytes";
        std::vector<std::uint8_t> after(64, 0);
        nifsimPeekParameter("DEV", c.pszName, after.data(), after.size());
        if (c.bOk) {
            EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + nLength), c.bytes);
            EXPECT_EQ(Read(m_chain.hVfd, c.pszName, 100).bytes[0], c.bytes[0]);
        } else {
            // Compares all 64 bytes, so a refused write that changed even part of the value would
            // show.
            EXPECT_EQ(after, before) << c.pszName;
        }
    }
}

TEST_F(CObjectsTest, SigDataFollowsSigIndex) {
    const float expected[3][4] = {
        {0, 0.5f, 3, 0}, {10, 9.5f, 4.25f, 0.125f}, {20, 19.5f, 5.5f, -0.25f}};
    // Out of order on purpose: a simulator that simply moved to the next sample on each read would
    // fail here.
    for (std::uint16_t i : {2, 0, 1}) {
        ASSERT_EQ(WriteWord(m_chain.hVfd, "SIG.SIG_INDEX", i), 0);
        const SRead read = Read(m_chain.hVfd, "SIG.SIG_DATA", 32);
        ASSERT_EQ(read.nStatus, 0);
        for (int j = 0; j < 4; ++j) {
            // Exact comparison is fine because these values, such as 9.5 and 0.125, have exact
            // binary forms.
            EXPECT_EQ(BigEndianFloat(read.bytes.data() + 4 * j), expected[i][j]) << i << "," << j;
        }
        // The four floats fill bytes 0 to 15; the other half of the record is zero.
        EXPECT_EQ(std::vector<std::uint8_t>(read.bytes.begin() + 16, read.bytes.end()),
                  std::vector<std::uint8_t>(16, 0));
    }
}

TEST_F(CObjectsTest, SigDataFailsAtAndPastSigCounter) {
    // With three samples the valid indexes are 0 to 2, so 3 is the first one past the end. The
    // write of the index still succeeds; the error appears only when SIG_DATA is read.
    for (std::uint16_t nIndex : {3, 4, 0xFFFF}) {
        ASSERT_EQ(WriteWord(m_chain.hVfd, "SIG.SIG_INDEX", nIndex), 0);
        const SRead read = Read(m_chain.hVfd, "SIG.SIG_DATA", 32);
        EXPECT_EQ(read.nStatus, NIFSIM_E_INDEX) << nIndex;
        EXPECT_EQ(read.bytes, std::vector<std::uint8_t>(32, 0xAA)) << "buffer left alone";
    }
    // Setting a valid index is enough to recover, with no need to reopen anything.
    ASSERT_EQ(WriteWord(m_chain.hVfd, "SIG.SIG_INDEX", 2), 0);
    EXPECT_EQ(Read(m_chain.hVfd, "SIG.SIG_DATA", 32).nStatus, 0);
}

// A second device's VFD has its own parameters, even under the same object names.
TEST_F(CObjectsTest, WritesStayOnTheirOwnDevice) {
    // Takes the place of the fixture's bus, so m_chain is not used here. The two devices share
    // VFD, block and parameter names and both start at 1, which leaves the device as the only
    // difference.
    ASSERT_EQ(nifsimLoadBus(R"({"interfaces": [{"name": "bench", "devices": [
        {"id": "1", "tag": "A", "node": 20, "vfds": [{"tag": "V", "blocks": [
          {"tag": "B", "kind": 1, "parameters": [{"name": "P", "type": "u16", "value": 1}]}]}]},
        {"id": "2", "tag": "C", "node": 21, "vfds": [{"tag": "V", "blocks": [
          {"tag": "B", "kind": 1, "parameters": [{"name": "P", "type": "u16", "value": 1}]}]}]}]}]})"),
              0);
    const SChain a = OpenDevice("A");
    const SChain c = OpenDevice("C");
    ASSERT_EQ(WriteWord(a.hVfd, "B.P", 0x1234), 0);
    EXPECT_EQ(ReadUnsigned(a.hVfd, "B.P", 2), 0x1234u);
    // Still the starting value: the write through the first device's VFD did not reach this one.
    EXPECT_EQ(ReadUnsigned(c.hVfd, "B.P", 2), 1u);
}

}  // namespace
