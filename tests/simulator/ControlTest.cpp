// The control calls: injected faults, canned answers, counters, the call log and latency.
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "SimulatorTestSupport.h"

namespace {

// Exercises the simulator's control calls by arming a fault or a canned answer, making ordinary
// nif calls and comparing what comes back. Faults, overrides, counters, log and latency live in
// the simulator rather than in the test object, so they act on whichever matching call comes next,
// including calls made inside helpers such as Read, Blocks and OpenDevice. Tests therefore open
// their chain first and arm afterwards, and reset the counters where call numbers or times matter.
class CControlTest : public CSimulatorTest {
protected:
    void TearDown() override {
        // Done before the base class cleans up, so that a fault a test left armed cannot hit calls
        // made there or in a later test.
        nifsimClearFaults();
        CSimulatorTest::TearDown();
    }
};

TEST_F(CControlTest, FailNextFailsThatManyCallsOfOneEntryPoint) {
    const SChain chain = OpenDevice("FV-101");
    // Arguments are the entry point, how many calls to fail, the status to return and an object
    // name, where null matches any call. Two armed failures over three calls give 77, 77, 0.
    nifsimFailNext("nifGetVFDList", 2, 77, nullptr);
    VfdRecord vfds[2];
    std::vector<NifStatus> statuses;
    for (int i = 0; i < 3; ++i) {
        NifCount nCount = 2;
        // Another entry point in between does not use up the fault.
        EXPECT_EQ(Blocks(chain.hVfd).size(), 5u);
        statuses.push_back(nifGetVFDList(chain.hDevice, vfds, &nCount));
    }
    EXPECT_EQ(statuses, (std::vector<NifStatus>{77, 77, 0}));
}

TEST_F(CControlTest, FailNextOnAnObjectNameLeavesOtherNamesAlone) {
    const SChain chain = OpenDevice("FV-101");
    nifsimFailNext("nifReadObject", 1, 31, "SIG_FV101.SIG_DATA");
    nifsimFailNext("nifWriteObject", 1, 32, "SIG_FV101.SIG_INDEX");
    EXPECT_EQ(Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1).nStatus, 0);
    EXPECT_EQ(Read(chain.hVfd, "SIG_FV101.SIG_DATA", 32).nStatus, 31);
    EXPECT_EQ(Read(chain.hVfd, "SIG_FV101.SIG_DATA", 32).nStatus, 0);
    // A write to another name passes and leaves the armed fault for SIG_INDEX in place.
    EXPECT_EQ(WriteWord(chain.hVfd, "RB_FV101.STRATEGY", 1), 0);
    EXPECT_EQ(WriteWord(chain.hVfd, "SIG_FV101.SIG_INDEX", 1), 32);
    std::uint8_t index[2] = {};
    nifsimPeekParameter("FV-101", "SIG_FV101.SIG_INDEX", index, 2);
    // Values are big-endian, so a stored 1 would show up in this second byte.
    EXPECT_EQ(index[1], 0) << "a failed write stores nothing";
    EXPECT_EQ(WriteWord(chain.hVfd, "SIG_FV101.SIG_INDEX", 1), 0);
}

TEST_F(CControlTest, FailCallNumberCountsEveryCallSinceTheReset) {
    const SChain chain = Connect();
    // Call numbers start at 1 after this reset. Without it the calls made by Connect would be
    // counted, and number 2 would already have gone by.
    nifsimResetCounters();
    nifsimFailCallNumber(2, 51);
    nifsimFailCallNumber(4, 52);
    Descriptor hDevice = 0;
    std::vector<NifStatus> statuses;
    for (int i = 0; i < 5; ++i) {
        statuses.push_back(nifOpenPhysicalDevice(chain.hLink, 0, "FV-102", &hDevice));
    }
    EXPECT_EQ(statuses, (std::vector<NifStatus>{0, 51, 0, 52, 0}));
    // Two descriptors from Connect plus one for each of the three opens that succeeded; the failed
    // opens add none.
    EXPECT_EQ(nifsimOpenDescriptors(), 2u + 3u);
}

TEST_F(CControlTest, ClearFaultsDisarmsEverything) {
    const SChain chain = OpenDevice("FV-101");
    nifsimFailNext("nifReadObject", 5, 1, nullptr);
    // Aims at the very next call, so the first read below would fail if this fault survived.
    nifsimFailCallNumber(nifsimCallCount(nullptr) + 1, 2);
    nifsimOverrideRead(nullptr, 3, nullptr, 0);
    nifsimOverrideList("nifGetBlockList", 4, 0, nullptr, 0);
    nifsimClearFaults();
    EXPECT_EQ(Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1).nStatus, 0);
    EXPECT_EQ(Blocks(chain.hVfd).size(), 5u);
}

// A canned list answer copies no more than the caller's capacity, whatever count it reports.
TEST_F(CControlTest, ListOverrideIsBoundedByTheCallersCapacity) {
    const SChain chain = OpenDevice("FV-101");
    std::vector<std::uint8_t> canned(10 * sizeof(BlockRecord), 'B');
    // Reports status 9 and a count of 60000 while supplying only ten records, so status, count and
    // data can each be seen to come from the override.
    nifsimOverrideList("nifGetBlockList", 9, 60000, canned.data(), canned.size());
    // One record more than the capacity of 3 passed below, to show where the copying stops: byte
    // 215 is written, byte 216 is not.
    std::vector<std::uint8_t> raw(4 * sizeof(BlockRecord), 0);
    NifCount nCount = 3;
    EXPECT_EQ(nifGetBlockList(chain.hVfd, 7, reinterpret_cast<BlockRecord*>(raw.data()), &nCount),
              9);
    EXPECT_EQ(nCount, 60000);
    EXPECT_EQ(raw[3 * sizeof(BlockRecord) - 1], 'B');
    EXPECT_EQ(raw[3 * sizeof(BlockRecord)], 0);
    // Used once: the next call answers from the bus again.
    EXPECT_EQ(Blocks(chain.hVfd).size(), 5u);
}

TEST_F(CControlTest, ShortListOverrideLeavesTheRestOfTheArray) {
    const SChain chain = Connect();
    DeviceRecord canned{};
    std::strcpy(canned.deviceTag, "ONLY");
    // The 40 bytes cover the 33-byte id and the first seven bytes of the tag. "ONLY" arrives,
    // while the rest of the tag and the node at offset 66 keep their 'x', which is why only four
    // characters are compared.
    nifsimOverrideList("nifGetDeviceList", 0, 1, &canned, 40);  // part of one record
    std::vector<DeviceRecord> devices(3);
    std::memset(devices.data(), 'x', devices.size() * sizeof(DeviceRecord));
    NifCount nCount = 3;
    std::uint16_t nAux = 0;
    EXPECT_EQ(nifGetDeviceList(chain.hLink, devices.data(), &nCount, &nAux), 0);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(FieldText(devices[0].deviceTag, 33).substr(0, 4), "ONLY");
    EXPECT_EQ(devices[0].nodeAddress, 'x');
    EXPECT_EQ(devices[1].deviceId[0], 'x');
}

TEST_F(CControlTest, ReadOverrideIsBoundedByTheSizeAskedAndMatchesItsName) {
    const SChain chain = OpenDevice("FV-101");
    const std::vector<std::uint8_t> canned(64, 0xC3);
    nifsimOverrideRead("SIG_FV101.SIG_COUNTER", 12, canned.data(), canned.size());
    // A read of another name gets its real value and does not use up the override.
    EXPECT_EQ(Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1).bytes, std::vector<std::uint8_t>{0x0E});
    std::vector<std::uint8_t> buffer(4, 0);
    std::uint32_t nSize = 2;
    // Of the 64 canned bytes only the two asked for are copied, and they arrive even though the
    // status is an error.
    EXPECT_EQ(nifReadObject(chain.hVfd, "SIG_FV101.SIG_COUNTER", buffer.data(), &nSize), 12);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0xC3, 0xC3, 0, 0}));
    // The override is spent, so the parameter's own value is back.
    EXPECT_EQ(ReadUnsigned(chain.hVfd, "SIG_FV101.SIG_COUNTER", 2), 400u);
}

TEST_F(CControlTest, OverridesAreAnsweredInTheOrderArmed) {
    const SChain chain = OpenDevice("FV-101");
    const std::uint8_t first[1] = {1};
    const std::uint8_t second[1] = {2};
    nifsimOverrideRead(nullptr, 0, first, 1);
    nifsimOverrideRead(nullptr, 0, second, 1);
    // An override armed with a null name answers even names the bus does not have. The last read
    // shows this: with the queue empty, the same name fails.
    EXPECT_EQ(Read(chain.hVfd, "ANY.NAME", 1).bytes[0], 1);
    EXPECT_EQ(Read(chain.hVfd, "OTHER.NAME", 1).bytes[0], 2);
    EXPECT_NE(Read(chain.hVfd, "ANY.NAME", 1).nStatus, 0);
}

TEST_F(CControlTest, CountsCallsPerEntryPointAndOverall) {
    const SChain chain = OpenDevice("FV-101");
    EXPECT_EQ(nifsimCallCount("nifOpenSession"), 1u);
    EXPECT_EQ(nifsimCallCount("nifOpenVfd"), 1u);
    EXPECT_EQ(nifsimCallCount(nullptr), 6u);
    nifsimResetCounters();
    nifsimFailNext("nifClose", 1, 5, nullptr);
    // The injected failure closes nothing, so the next call is the one that really closes the VFD.
    // The third fails on the zero descriptor, and all three are counted.
    nifClose(chain.hVfd);  // a failed call counts too
    nifClose(chain.hVfd);
    nifClose(0);
    EXPECT_EQ(nifsimCallCount("nifClose"), 3u);
    EXPECT_EQ(nifsimCallCount("nifReadObject"), 0u);
    EXPECT_EQ(nifsimCallCount(nullptr), 3u);
    EXPECT_EQ(nifsimCallCount("nifNoSuchCall"), 0u);
}

TEST_F(CControlTest, CallLogRecordsEntryPointsAndObjectNamesOnlyWhileOn) {
    const SChain chain = OpenDevice("FV-101");
    Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1);
    // Entries are numbered from 1, and null means there is no such entry. The read above was made
    // with the log off and left none.
    EXPECT_EQ(nifsimLoggedEntry(1), nullptr);
    nifsimEnableCallLog(true);
    Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1);
    WriteWord(chain.hVfd, "SIG_FV101.SIG_INDEX", 3);
    nifClose(chain.hVfd);
    EXPECT_STREQ(nifsimLoggedEntry(1), "nifReadObject");
    EXPECT_STREQ(nifsimLoggedObject(1), "SIG_FV101.SIG_FLAGS");
    EXPECT_STREQ(nifsimLoggedEntry(2), "nifWriteObject");
    EXPECT_STREQ(nifsimLoggedObject(2), "SIG_FV101.SIG_INDEX");
    EXPECT_STREQ(nifsimLoggedEntry(3), "nifClose");
    // A call without an object name logs an empty string, as distinct from the null returned for a
    // missing entry.
    EXPECT_STREQ(nifsimLoggedObject(3), "");
    EXPECT_EQ(nifsimLoggedEntry(4), nullptr);
    EXPECT_EQ(nifsimLoggedEntry(0), nullptr);
    // Names handed out stay valid while the log grows (a short one is kept inside its entry).
    Read(chain.hDevice, "B.P", 1);
    const char* pszShort = nifsimLoggedObject(4);
    for (int i = 0; i < 1000; ++i) {
        Read(chain.hDevice, "SIG_FV101.SIG_FLAGS", 1);
    }
    EXPECT_STREQ(pszShort, "B.P");
    // Four entries so far plus a thousand more makes 1004.
    EXPECT_STREQ(nifsimLoggedObject(1004), "SIG_FV101.SIG_FLAGS");
    nifsimEnableCallLog(false);
    nifClose(chain.hDevice);
    // Once the log is off even the old entries can no longer be read.
    EXPECT_EQ(nifsimLoggedEntry(1), nullptr);
}

// The latency is spent inside each call and counted in the time inside.
TEST_F(CControlTest, LatencyIsSpentInsideEveryCall) {
    const SChain chain = OpenDevice("FV-101");
    nifsimResetCounters();
    EXPECT_EQ(nifsimTimeInsideNs(), 0u);
    for (double fLatencyUs : {100.0, 1000.0}) {
        nifsimResetCounters();
        nifsimSetLatencyUs(fLatencyUs);
        // The clock starts before the first call and stops after the last, so the wall time
        // encloses all time spent inside and serves as its upper bound.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            nifsimFailNext("nifReadObject", 1, 3, nullptr);  // failed calls take as long
            Read(chain.hVfd, "SIG_FV101.SIG_FLAGS", 1);
        }
        const auto nWallNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        // Microseconds to nanoseconds: five calls at 100 us must take at least 500000 ns.
        const auto nFloorNs = static_cast<unsigned long long>(5 * fLatencyUs * 1000);
        EXPECT_GE(nifsimTimeInsideNs(), nFloorNs) << fLatencyUs;
        EXPECT_LE(nifsimTimeInsideNs(), static_cast<unsigned long long>(nWallNs)) << fLatencyUs;
    }
}

TEST_F(CControlTest, DefaultBusCallsTakeAFewMilliseconds) {
    // Nothing here sets a latency; it comes with the default bus.
    nifsimUseDefaultBus();
    nifsimResetCounters();
    Connect();
    EXPECT_GE(nifsimTimeInsideNs(), 3 * 1000000ull);  // three calls of 1 ms or more
}

TEST_F(CControlTest, UseDefaultBusClosesEverythingAndForgetsWrites) {
    const SChain chain = OpenDevice("FV-101");
    ASSERT_EQ(WriteWord(chain.hVfd, "SIG_FV101.SIG_INDEX", 9), 0);
    // Left armed on purpose: the open at the end succeeds only if loading the bus dropped this
    // fault too.
    nifsimFailNext("nifOpenSession", 1, 4, nullptr);
    nifsimUseDefaultBus();
    EXPECT_EQ(nifsimOpenDescriptors(), 0u);
    EXPECT_NE(nifClose(chain.hSession), 0);
    // Starts as 0xFF so that the zero checked below must have come from the peek.
    std::uint8_t index[2] = {0xFF, 0xFF};
    EXPECT_EQ(nifsimPeekParameter("FV-101", "SIG_FV101.SIG_INDEX", index, 2), 2);
    EXPECT_EQ(index[1], 0);
    Descriptor hSession = 0;
    EXPECT_EQ(nifOpenSession(nullptr, &hSession), 0);
}

TEST_F(CControlTest, PeekFailsForUnknownDevicesAndNames) {
    std::uint8_t buffer[4];
    EXPECT_EQ(nifsimPeekParameter("NO-DEV", "SIG_FV101.SIG_FLAGS", buffer, 4), -1);
    // The parameter exists, but on FV-101; the lookup stays within the device named.
    EXPECT_EQ(nifsimPeekParameter("FV-102", "SIG_FV101.SIG_FLAGS", buffer, 4), -1);
    // The result is the number of bytes copied, here 1 of 2, and -1 when nothing is found.
    EXPECT_EQ(nifsimPeekParameter("FV-101", "SIG_FV101.SIG_COUNTER", buffer, 1), 1);
    EXPECT_EQ(buffer[0], 0x01);  // 400 is 0x0190, cut to the room given
}

}  // namespace
