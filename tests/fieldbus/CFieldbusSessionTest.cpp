#include "fieldbus/CFieldbusSession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CRecordingList.h"
#include "CRecordingPrompt.h"
#include "ConnectSteps.h"
#include "SimulatedBus.h"
#include "simulator/nifsim.h"

namespace {

const std::vector<SBusDevice> FOUR_DEVICES = {
    {"0050434C2D5A-PV-0001", "PV-301", 0x14, "VFD_PV301", {}},
    {"0050434C2D5A-PV-0002", "FV-120", 0x0A, "VFD_FV120", {}},
    {"0050434C2D5A-PV-0003", "LV-007", 0x1F, "VFD_LV007", {}},
    {"0050434C2D5A-PV-0004", "AV-900", 0xF7, "VFD_AV900", {}},
};

class CFieldbusSessionTest : public ::testing::Test {
protected:
    void SetUp() override { LoadBus(FOUR_DEVICES); }
    void TearDown() override { nifsimClearFaults(); }

    // Refresh followed by the fresh start of the call log.
    void Connected(CFieldbusSession& session) {
        ASSERT_EQ(session.ConnectAfresh(), 0);
        nifsimEnableCallLog(true);
        nifsimResetCounters();
    }

    CRecordingPrompt m_prompt;
};

TEST_F(CFieldbusSessionTest, RefreshListsDevicesInLibraryOrder) {
    CFieldbusSession session(m_prompt);
    ASSERT_EQ(session.ConnectAfresh(), 0);
    EXPECT_EQ(session.Status(), 0);
    EXPECT_NE(session.Handle(DESCRIPTOR_SESSION), 0u);
    EXPECT_NE(session.Handle(DESCRIPTOR_LINK), 0u);
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_EQ(m_prompt.m_nWaitBegins, 1);
    EXPECT_EQ(m_prompt.m_nWaitEnds, 1);

    CRecordingList list;
    session.FillDeviceList(list);
    const std::vector<std::string> expected = {
        "PV-301 [14] ID=0050434C2D5A-PV-0001",
        "FV-120 [0A] ID=0050434C2D5A-PV-0002",
        "LV-007 [1F] ID=0050434C2D5A-PV-0003",
        "AV-900 [F7] ID=0050434C2D5A-PV-0004",
    };
    ASSERT_EQ(list.m_lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.m_lines[i].nPosition, static_cast<int>(i));
        EXPECT_EQ(list.m_lines[i].strText, expected[i]);
    }
}

TEST(CFieldbusSessionBuiltInBusTest, RefreshListsItsFiveDevices) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    CRecordingPrompt prompt;
    CFieldbusSession session(prompt);
    ASSERT_EQ(session.ConnectAfresh(), 0);
    CRecordingList list;
    session.FillDeviceList(list);
    const std::vector<std::string> prefixes = {
        "FV-101 [14] ID=", "FV-102 [15] ID=", "PV-205 [17] ID=", "TV-310 [1A] ID=",
        "TT-410 [20] ID="};
    ASSERT_EQ(list.m_lines.size(), prefixes.size());
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        EXPECT_EQ(list.m_lines[i].strText.rfind(prefixes[i], 0), 0u) << list.m_lines[i].strText;
        EXPECT_GT(list.m_lines[i].strText.size(), prefixes[i].size());
    }
}

class CConnectFailureTest : public CFieldbusSessionTest,
                            public ::testing::WithParamInterface<SConnectStep> {};

TEST_P(CConnectFailureTest, StopsAtTheFailingStepWithItsMessage) {
    const SConnectStep& step = GetParam();
    const NifStatus nFailure = 40 + static_cast<NifStatus>(step.nCallsMade);
    nifsimFailNext(step.pszEntry, 1, nFailure, nullptr);
    CFieldbusSession session(m_prompt);

    EXPECT_EQ(session.ConnectAfresh(), nFailure);
    EXPECT_EQ(session.Status(), nFailure);
    EXPECT_EQ(m_prompt.m_messages, std::vector<std::string>{step.pszMessage});
    EXPECT_EQ(m_prompt.m_nWaitBegins, 1);
    EXPECT_EQ(m_prompt.m_nWaitEnds, 1);
    const std::vector<std::string> calls = LoggedEntries();
    ASSERT_EQ(calls.size(), step.nCallsMade);
    EXPECT_EQ(calls.back(), step.pszEntry);

    // No lines from a device list that was never fetched.
    CRecordingList list;
    session.FillDeviceList(list);
    EXPECT_TRUE(list.m_lines.empty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, CConnectFailureTest, ::testing::ValuesIn(CONNECT_STEPS),
                         [](const auto& info) { return std::string(info.param.pszEntry); });

TEST_F(CFieldbusSessionTest, WaitCursorEndsWhenConnectThrows) {
    m_prompt.m_bThrowOnMessage = true;
    nifsimFailNext("nifOpenSession", 1, 7, nullptr);
    CFieldbusSession session(m_prompt);
    EXPECT_THROW(session.ConnectAfresh(), std::runtime_error);
    EXPECT_EQ(m_prompt.m_nWaitBegins, 1);
    EXPECT_EQ(m_prompt.m_nWaitEnds, 1);
}

TEST_F(CFieldbusSessionTest, RefreshAfterAFailedOneListsAgain) {
    CFieldbusSession session(m_prompt);
    nifsimFailNext("nifGetDeviceList", 1, 9, nullptr);
    ASSERT_EQ(session.ConnectAfresh(), 9);
    session.Close(DESCRIPTOR_LINK);
    session.Close(DESCRIPTOR_SESSION);
    ASSERT_EQ(session.ConnectAfresh(), 0);
    CRecordingList list;
    session.FillDeviceList(list);
    EXPECT_EQ(list.m_lines.size(), FOUR_DEVICES.size());
}

struct SVfdListCase {
    unsigned nFailures;
    bool bOpens;
    unsigned nVfdListCalls;
};

void PrintTo(const SVfdListCase& c, std::ostream* pOut) {
    *pOut << c.nFailures << " failures";
}

class CVfdListRetryTest : public CFieldbusSessionTest,
                          public ::testing::WithParamInterface<SVfdListCase> {};

TEST_P(CVfdListRetryTest, RetriesUpToThreeTimes) {
    const SVfdListCase& c = GetParam();
    CFieldbusSession session(m_prompt);
    Connected(session);
    // Calls: 1 nifOpenPhysicalDevice, then the VFD list attempts, each failing its own way.
    for (unsigned i = 0; i < c.nFailures; ++i) {
        nifsimFailCallNumber(2 + i, 60 + static_cast<NifStatus>(i));
    }
    session.SetDeviceTag("LV-007");

    const NifStatus nStatus = session.OpenDevice();

    EXPECT_EQ(nifsimCallCount("nifGetVFDList"), c.nVfdListCalls);
    if (c.bOpens) {
        EXPECT_EQ(nStatus, 0);
        EXPECT_NE(session.Handle(DESCRIPTOR_VFD), 0u);
        EXPECT_EQ(nifsimCallCount("nifOpenVfd"), 1u);
    } else {
        EXPECT_EQ(nStatus, 62);
        EXPECT_EQ(session.Status(), 62);
        EXPECT_EQ(session.Handle(DESCRIPTOR_VFD), 0u);
        EXPECT_EQ(nifsimCallCount("nifOpenVfd"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, CVfdListRetryTest,
                         ::testing::Values(SVfdListCase{0, true, 1}, SVfdListCase{2, true, 3},
                                           SVfdListCase{3, false, 3}),
                         [](const auto& info) {
                             return "Failures" + std::to_string(info.param.nFailures);
                         });

// A failed attempt that reports no VFDs must not shrink the next attempt's capacity to nothing.
TEST_F(CFieldbusSessionTest, EveryVfdAttemptPassesTheFullCapacity) {
    CFieldbusSession session(m_prompt);
    Connected(session);
    nifsimOverrideList("nifGetVFDList", 5, 0, nullptr, 0);
    session.SetDeviceTag("PV-301");
    EXPECT_EQ(session.OpenDevice(), 0);
    EXPECT_EQ(nifsimCallCount("nifGetVFDList"), 2u);
    EXPECT_EQ(session.Vfds().size(), 1u);
    EXPECT_NE(session.Handle(DESCRIPTOR_VFD), 0u);
}

TEST_F(CFieldbusSessionTest, SecondOpenDeviceClosesAndReplacesBothDescriptors) {
    CFieldbusSession session(m_prompt);
    Connected(session);
    session.SetDeviceTag("PV-301");
    ASSERT_EQ(session.OpenDevice(), 0);
    const Descriptor hOldDevice = session.Handle(DESCRIPTOR_PHYSICAL_DEVICE);
    const Descriptor hOldVfd = session.Handle(DESCRIPTOR_VFD);
    const unsigned nOpen = nifsimOpenDescriptors();

    session.SetDeviceTag("AV-900");
    ASSERT_EQ(session.OpenDevice(), 0);

    EXPECT_NE(session.Handle(DESCRIPTOR_PHYSICAL_DEVICE), 0u);
    EXPECT_NE(session.Handle(DESCRIPTOR_VFD), 0u);
    EXPECT_NE(session.Handle(DESCRIPTOR_PHYSICAL_DEVICE), hOldDevice);
    EXPECT_NE(session.Handle(DESCRIPTOR_VFD), hOldVfd);
    EXPECT_EQ(nifsimOpenDescriptors(), nOpen);
    // Closing them again fails: the second OpenDevice already did.
    EXPECT_NE(nifb::nifClose(hOldVfd), 0);
    EXPECT_NE(nifb::nifClose(hOldDevice), 0);
}

TEST_F(CFieldbusSessionTest, FailedOpenAfterAnEarlierUploadLeavesNothingToClose) {
    CFieldbusSession session(m_prompt);
    Connected(session);
    session.SetDeviceTag("PV-301");
    ASSERT_EQ(session.OpenDevice(), 0);
    session.SetDeviceTag("NO-SUCH-TAG");
    EXPECT_NE(session.OpenDevice(), 0);
    EXPECT_EQ(session.Handle(DESCRIPTOR_PHYSICAL_DEVICE), 0u);
    EXPECT_EQ(session.Handle(DESCRIPTOR_VFD), 0u);
}

struct SDestructorCase {
    const char* pszName;
    bool bOpenDevice;
    bool bFailVfd;
    unsigned nCloses;
};

void PrintTo(const SDestructorCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class CDestructorTest : public CFieldbusSessionTest,
                        public ::testing::WithParamInterface<SDestructorCase> {};

TEST_P(CDestructorTest, ClosesDeviceAndVfdOnlyWhenOpen) {
    const SDestructorCase& c = GetParam();
    unsigned nOpenBefore = 0;
    {
        CFieldbusSession session(m_prompt);
        Connected(session);
        if (c.bFailVfd) {
            nifsimFailNext("nifOpenVfd", 1, 3, nullptr);
        }
        if (c.bOpenDevice) {
            session.SetDeviceTag("FV-120");
            session.OpenDevice();
        }
        nOpenBefore = nifsimOpenDescriptors();
        nifsimResetCounters();
    }
    EXPECT_EQ(nifsimCallCount("nifClose"), c.nCloses);
    EXPECT_EQ(nifsimOpenDescriptors(), nOpenBefore - c.nCloses);
}

INSTANTIATE_TEST_SUITE_P(States, CDestructorTest,
                         ::testing::Values(SDestructorCase{"NothingOpen", false, false, 0},
                                           SDestructorCase{"DeviceOnly", true, true, 1},
                                           SDestructorCase{"DeviceAndVfd", true, false, 2}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(CFieldbusSessionTest, CloseStoresTheStatusAndKeepsTheField) {
    CFieldbusSession session(m_prompt);
    Connected(session);
    const Descriptor hLink = session.Handle(DESCRIPTOR_LINK);
    EXPECT_EQ(session.Close(DESCRIPTOR_LINK), 0);
    EXPECT_EQ(session.Handle(DESCRIPTOR_LINK), hLink);
    EXPECT_NE(session.Close(DESCRIPTOR_LINK), 0);
    EXPECT_NE(session.Status(), 0);
    EXPECT_NE(session.Close(DESCRIPTOR_VFD), 0);  // 0 is no descriptor
}

// Faults of the record handling: counts, text fields and stale records.

template <typename Record>
std::vector<std::uint8_t> Bytes(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes(records.size() * sizeof(Record));
    std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

TEST_F(CFieldbusSessionTest, DeviceCountAboveCapacityGivesCapacityLines) {
    CFieldbusSession session(m_prompt);
    std::vector<DeviceRecord> records(2, DeviceRecord{});
    std::strcpy(records[0].deviceTag, "PV-301");
    std::strcpy(records[1].deviceTag, "FV-120");
    const std::vector<std::uint8_t> bytes = Bytes(records);
    nifsimOverrideList("nifGetDeviceList", 0, 1000, bytes.data(), bytes.size());
    ASSERT_EQ(session.ConnectAfresh(), 0);
    EXPECT_EQ(session.Devices().size(), CFieldbusSession::DEVICE_CAPACITY);
    CRecordingList list;
    session.FillDeviceList(list);
    ASSERT_EQ(list.m_lines.size(), CFieldbusSession::DEVICE_CAPACITY);
    EXPECT_EQ(list.m_lines[1].strText, "FV-120 [00] ID=");
    EXPECT_EQ(list.m_lines[249].strText, " [00] ID=");
}

struct SCountCase {
    const char* pszEntry;
    NifCount nCapacity;
};

void PrintTo(const SCountCase& c, std::ostream* pOut) {
    *pOut << c.pszEntry;
}

class CListCountTest : public CFieldbusSessionTest,
                       public ::testing::WithParamInterface<SCountCase> {};

TEST_P(CListCountTest, CountAboveCapacityIsTakenAsCapacity) {
    const SCountCase& c = GetParam();
    CFieldbusSession session(m_prompt);
    Connected(session);
    session.SetDeviceTag("PV-301");
    ASSERT_EQ(session.OpenDevice(), 0);
    nifsimOverrideList(c.pszEntry, 0, 999, nullptr, 0);
    const std::string strEntry = c.pszEntry;
    NifCount nCount = 0;
    if (strEntry == "nifGetInterfaceList") {
        session.GetInterfaceList();
        nCount = session.Interfaces().size();
    } else if (strEntry == "nifGetVFDList") {
        session.GetVfdList();
        nCount = session.Vfds().size();
    } else {
        session.GetBlockList();
        nCount = session.Blocks().size();
    }
    EXPECT_EQ(nCount, c.nCapacity);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CListCountTest,
    ::testing::Values(SCountCase{"nifGetInterfaceList", CFieldbusSession::INTERFACE_CAPACITY},
                      SCountCase{"nifGetVFDList", CFieldbusSession::VFD_CAPACITY},
                      SCountCase{"nifGetBlockList", CFieldbusSession::BLOCK_CAPACITY}),
    [](const auto& info) { return std::string(info.param.pszEntry); });

TEST_F(CFieldbusSessionTest, TextFieldsWithoutNulEndAtTheFieldsEnd) {
    DeviceRecord device{};
    std::memset(device.deviceId, 'I', DEVICE_ID_SIZE);
    std::memset(device.deviceTag, 'T', DEVICE_TAG_SIZE);
    device.nodeAddress = 0x0A;
    std::memset(device.reserved, 'R', sizeof(device.reserved));
    EXPECT_EQ(CFieldbusSession::DeviceLine(device),
              std::string(DEVICE_TAG_SIZE, 'T') + " [0A] ID=" + std::string(DEVICE_ID_SIZE, 'I'));

    CFieldbusSession session(m_prompt);
    Connected(session);
    session.SetDeviceTag("PV-301");
    ASSERT_EQ(session.OpenDevice(), 0);
    BlockRecord block{};
    std::memset(&block, 'B', sizeof(block));
    nifsimOverrideList("nifGetBlockList", 0, 1, &block, sizeof(block));
    ASSERT_EQ(session.GetBlockList(), 0);
    EXPECT_EQ(session.BlockTag(0), std::string(BLOCK_TAG_SIZE, 'B'));
}

// An empty list after a full one opens an empty name, not the earlier list's first record.
TEST_F(CFieldbusSessionTest, EmptyInterfaceListOpensNoEarlierInterface) {
    CFieldbusSession session(m_prompt);
    ASSERT_EQ(session.ConnectAfresh(), 0);
    session.Close(DESCRIPTOR_LINK);
    session.Close(DESCRIPTOR_SESSION);
    nifsimOverrideList("nifGetInterfaceList", 0, 0, nullptr, 0);
    EXPECT_NE(session.ConnectAfresh(), 0);
    EXPECT_EQ(m_prompt.m_messages, std::vector<std::string>{"OpenLink error"});
}

TEST_F(CFieldbusSessionTest, EmptyVfdListOpensNoEarlierVfd) {
    CFieldbusSession session(m_prompt);
    Connected(session);
    session.SetDeviceTag("PV-301");
    ASSERT_EQ(session.OpenDevice(), 0);
    nifsimOverrideList("nifGetVFDList", 0, 0, nullptr, 0);
    EXPECT_NE(session.OpenDevice(), 0);
    EXPECT_EQ(session.Handle(DESCRIPTOR_VFD), 0u);
}

TEST(CFieldbusBindingTest, FindsTheStandInLibrary) {
    EXPECT_TRUE(nifb::IsLibraryLoaded());
}

}  // namespace
