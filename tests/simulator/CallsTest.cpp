// The eleven calls as a caller sees them: records, descriptors, capacities and argument errors.
#include <cstring>
#include <set>
#include <vector>

#include "SimulatorTestSupport.h"

namespace {

// Checks the nif calls from outside, through raw bytes, returned counts and status codes. The
// Connect and OpenDevice helpers build a chain of descriptors from session to link to device to
// VFD, and each test then passes one of these to the call under test. Buffers are filled with the
// sentinel first, so a byte that still holds it was not written. Descriptor counts are compared as
// absolute numbers, so these tests need a simulator with nothing open when they start.
constexpr std::uint8_t SENTINEL = 0xA5;

class CCallsTest : public CSimulatorTest {};

TEST_F(CCallsTest, DeviceRecordsHoldIdTagAndNodeAtTheirOffsets) {
    const SChain chain = Connect();
    // Room for 250 records of 72 bytes: id at 0, tag at 33, node at 66 and five reserved bytes at
    // 67, so 33 + 33 + 1 + 5 = 72. Working on bytes pins the layout itself, which reading through
    // the struct's own members would not.
    std::vector<std::uint8_t> raw(250 * 72, SENTINEL);
    NifCount nCount = 250;
    std::uint16_t nAux = 0;
    ASSERT_EQ(
        nifGetDeviceList(chain.hLink, reinterpret_cast<DeviceRecord*>(raw.data()), &nCount, &nAux),
        0);
    // Fatal, because the checks below read the second record and mean nothing unless it was
    // filled.
    ASSERT_GE(nCount, 4);
    EXPECT_EQ(nAux, nCount);
    const std::uint8_t* pSecond = raw.data() + 72;
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(pSecond), 33).size(), 32u);
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(pSecond + 33), 33), "FV-102");
    EXPECT_EQ(pSecond[66], 0x15);
    for (std::size_t i = 67; i < 72; ++i) {
        EXPECT_EQ(pSecond[i], 0) << "reserved byte " << i;
    }
    // Nothing written past the records filled.
    EXPECT_EQ(raw[nCount * 72], SENTINEL);
}

TEST_F(CCallsTest, BlockRecordsHoldTagAndHostOrderKind) {
    const SChain chain = OpenDevice("FV-101");
    std::vector<std::uint8_t> raw(20 * 72, SENTINEL);
    NifCount nCount = 20;
    ASSERT_EQ(nifGetBlockList(chain.hVfd, 7, reinterpret_cast<BlockRecord*>(raw.data()), &nCount),
              0);
    bool bSignatureSeen = false;
    for (NifCount i = 0; i < nCount; ++i) {
        const std::uint8_t* p = raw.data() + i * 72;
        std::uint32_t nKind = 0;
        // Copied into an integer without swapping bytes, since the kind arrives in host order,
        // unlike parameter values, which are big-endian. memcpy also avoids reading through a cast
        // byte pointer.
        std::memcpy(&nKind, p + 40, 4);
        if (nKind == 0x00020000) {
            bSignatureSeen = true;
            EXPECT_EQ(FieldText(reinterpret_cast<const char*>(p), 40), "SIG_FV101");
        }
    }
    // Without this flag the test would pass on an empty list, as the loop would check nothing.
    EXPECT_TRUE(bSignatureSeen);
}

TEST_F(CCallsTest, VfdAndInterfaceRecordsStartWithTheirNames) {
    const SChain chain = OpenDevice("FV-101");
    std::vector<std::uint8_t> raw(2 * 156, SENTINEL);
    NifCount nCount = 2;
    ASSERT_EQ(nifGetVFDList(chain.hDevice, reinterpret_cast<VfdRecord*>(raw.data()), &nCount), 0);
    // Both records must be filled before the second name is read at offset 156, one record further
    // on.
    ASSERT_EQ(nCount, 2);
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(raw.data()), 33), "FBAP VFD");
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(raw.data() + 156), 33), "MIB VFD");

    InterfaceRecord interfaces[5];
    std::memset(interfaces, SENTINEL, sizeof(interfaces));
    NifCount nInterfaces = 5;
    // The count comes before the array here, the reverse of the other list calls.
    ASSERT_EQ(nifGetInterfaceList(chain.hSession, &nInterfaces, interfaces), 0);
    ASSERT_EQ(nInterfaces, 1);
    EXPECT_EQ(FieldText(interfaces[0].name, sizeof(interfaces[0].name)), "H1 Port 0");
    // The cast matters where char is signed: 0xA5 would read as -91 and never equal the sentinel's
    // 165.
    EXPECT_EQ(static_cast<std::uint8_t>(interfaces[1].name[0]), SENTINEL);
}

// Each list call fills no more records than the capacity it was given.
TEST_F(CCallsTest, ListsStopAtTheCallersCapacity) {
    const SChain chain = OpenDevice("FV-101");
    // Gives three list calls with different descriptors and record types one signature, so a
    // single loop can test them. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    struct SCase {
        const char* pszName;
        std::size_t nRecordSize;
        NifStatus (*pfnList)(const SChain&, void*, NifCount*);
    };
    const SCase cases[] = {
        {"devices", sizeof(DeviceRecord),
         [](const SChain& c, void* p, NifCount* pCount) {
             std::uint16_t nAux = 0;
             return nifGetDeviceList(c.hLink, static_cast<DeviceRecord*>(p), pCount, &nAux);
         }},
        {"vfds", sizeof(VfdRecord),
         [](const SChain& c, void* p, NifCount* pCount) {
             return nifGetVFDList(c.hDevice, static_cast<VfdRecord*>(p), pCount);
         }},
        {"blocks", sizeof(BlockRecord),
         [](const SChain& c, void* p, NifCount* pCount) {
             return nifGetBlockList(c.hVfd, 7, static_cast<BlockRecord*>(p), pCount);
         }},
    };
    for (const SCase& c : cases) {
        // Each of these lists has more than one entry on this device, so both capacities force a
        // cut. A capacity of 0 must still succeed and write nothing.
        for (NifCount nCapacity : {NifCount{0}, NifCount{1}}) {
            // Three records leave a sentinel to look at behind either capacity: for devices that
            // is byte 0 or byte 72.
            std::vector<std::uint8_t> raw(3 * c.nRecordSize, SENTINEL);
            NifCount nCount = nCapacity;
            EXPECT_EQ(c.pfnList(chain, raw.data(), &nCount), 0) << c.pszName;
            // The count returned is the number of records filled, not the number available, and a
            // shortened list is not reported as an error.
            EXPECT_EQ(nCount, nCapacity) << c.pszName;
            EXPECT_EQ(raw[nCapacity * c.nRecordSize], SENTINEL) << c.pszName << " " << nCapacity;
        }
    }
}

TEST_F(CCallsTest, DescriptorsAreDistinctAndNonZero) {
    const SChain first = OpenDevice("FV-101");
    // Opening the same device again must give new descriptors at all four levels rather than share
    // the first ones.
    const SChain second = OpenDevice("FV-101");
    const std::set<Descriptor> all = {first.hSession,  first.hLink,  first.hDevice,  first.hVfd,
                                      second.hSession, second.hLink, second.hDevice, second.hVfd};
    EXPECT_EQ(all.size(), 8u);
    EXPECT_EQ(all.count(0), 0u);
    EXPECT_EQ(nifsimOpenDescriptors(), 8u);
}

// A descriptor of each kind handed to each call that wants another kind.
TEST_F(CCallsTest, CallsOnDescriptorsOfAnotherKindFail) {
    const SChain chain = OpenDevice("FV-101");
    DeviceRecord devices[4];
    VfdRecord vfds[2];
    BlockRecord blocks[4];
    InterfaceRecord interfaces[2];
    std::uint8_t buffer[100] = {};
    for (Descriptor h : {chain.hSession, chain.hLink, chain.hDevice, chain.hVfd}) {
        // Set afresh on each pass, because the calls write their results into these variables.
        NifCount nCount = 2;
        std::uint16_t nAux = 0;
        std::uint32_t nSize = sizeof(buffer);
        Descriptor hOut = 0;
        // The expected result comes from comparing descriptor values, which works only because the
        // four in a chain differ. Names and sizes below are valid, so the kind of descriptor is
        // the only reason to fail.
        const bool bSession = h == chain.hSession;
        const bool bLink = h == chain.hLink;
        const bool bDevice = h == chain.hDevice;
        const bool bVfd = h == chain.hVfd;
        EXPECT_EQ(nifGetInterfaceList(h, &nCount, interfaces) == 0, bSession);
        EXPECT_EQ(nifOpenLink(h, 0, "H1 Port 0", 0, &hOut) == 0, bSession);
        // The assignment restores the capacity an earlier call may have changed, then its address
        // is passed. It must match the array: 4 for devices and blocks, 2 for VFDs.
        EXPECT_EQ(nifGetDeviceList(h, devices, &(nCount = 4), &nAux) == 0, bLink);
        EXPECT_EQ(nifOpenPhysicalDevice(h, 0, "FV-102", &hOut) == 0, bLink);
        EXPECT_EQ(nifGetVFDList(h, vfds, &(nCount = 2)) == 0, bDevice);
        EXPECT_EQ(nifOpenVfd(h, "FBAP VFD", &hOut) == 0, bDevice);
        EXPECT_EQ(nifGetBlockList(h, 7, blocks, &(nCount = 4)) == 0, bVfd);
        EXPECT_EQ(nifReadObject(h, "SIG_FV101.SIG_FLAGS", buffer, &nSize) == 0, bVfd);
        EXPECT_EQ(WriteWord(h, "SIG_FV101.SIG_INDEX", 1) == 0, bVfd);
    }
}

TEST_F(CCallsTest, CloseFailsOnZeroAndOnAClosedDescriptor) {
    const SChain chain = OpenDevice("FV-101");
    EXPECT_NE(nifClose(0), 0);
    EXPECT_EQ(nifClose(chain.hVfd), 0);
    EXPECT_NE(nifClose(chain.hVfd), 0);
    EXPECT_NE(nifsimCallCount(nullptr), 0u);
    std::uint8_t buffer[4];
    std::uint32_t nSize = 4;
    EXPECT_NE(nifReadObject(chain.hVfd, "SIG_FV101.SIG_FLAGS", buffer, &nSize), 0);
    // Only the VFD went; the session, link and device above it stay open.
    EXPECT_EQ(nifsimOpenDescriptors(), 3u);
}

// Closing a descriptor closes what was opened through it, and only that.
TEST_F(CCallsTest, ClosingALinkClosesItsDevicesAndVfds) {
    const SChain first = OpenDevice("FV-101");
    const SChain second = OpenDevice("FV-102");
    ASSERT_EQ(nifsimOpenDescriptors(), 8u);
    EXPECT_EQ(nifClose(first.hLink), 0);
    // The link, its device and its VFD go together, so 8 - 3 = 5. The first session stays, being
    // above the link.
    EXPECT_EQ(nifsimOpenDescriptors(), 5u);
    // A descriptor closed through its parent counts as closed, so closing it again is an error.
    EXPECT_NE(nifClose(first.hDevice), 0);
    EXPECT_NE(nifClose(first.hVfd), 0);
    EXPECT_EQ(Read(second.hVfd, "SIG_FV102.SIG_FLAGS", 1).nStatus, 0);
    // Closing a session takes its whole chain of four along, leaving 5 - 4 = 1.
    EXPECT_EQ(nifClose(second.hSession), 0);
    EXPECT_EQ(nifsimOpenDescriptors(), 1u);  // the first session
}

TEST_F(CCallsTest, UnknownNamesAndWrongArgumentsFail) {
    const SChain chain = OpenDevice("FV-101");
    Descriptor hOut = 0;
    BlockRecord blocks[20];
    NifCount nCount = 20;
    EXPECT_NE(nifOpenLink(chain.hSession, 0, "No such port", 0, &hOut), 0);
    // Same port name as the working call, but with 1 where OpenLink is otherwise given 0.
    EXPECT_NE(nifOpenLink(chain.hSession, 1, "H1 Port 0", 0, &hOut), 0);
    EXPECT_NE(nifOpenPhysicalDevice(chain.hLink, 0, "", &hOut), 0);
    EXPECT_NE(nifOpenPhysicalDevice(chain.hLink, 0, nullptr, &hOut), 0);
    EXPECT_NE(nifOpenVfd(chain.hDevice, "NO VFD", &hOut), 0);
    EXPECT_NE(nifGetBlockList(chain.hVfd, 6, blocks, &nCount), 0);
    EXPECT_NE(nifOpenSession("not null", &hOut), 0);
    // None of the failed opens may touch the output, and the count below shows that none left a
    // descriptor behind.
    EXPECT_EQ(hOut, 0u);
    EXPECT_EQ(nifsimOpenDescriptors(), 4u);
}

}  // namespace
