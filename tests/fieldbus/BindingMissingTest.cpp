// Built without the stand-in library and without a path to it: the binding finds nothing.
#include <gtest/gtest.h>

#include "CRecordingList.h"
#include "CRecordingPrompt.h"
#include "fieldbus/CFieldbusSession.h"
#include "fieldbus/library.h"

namespace {

TEST(CMissingLibraryTest, EveryCallFailsInsteadOfStopping) {
    Descriptor hDescriptor = 0;
    NifCount nCount = 5;
    InterfaceRecord interfaces[5] = {};
    DeviceRecord devices[1] = {};
    VfdRecord vfds[1] = {};
    BlockRecord blocks[1] = {};
    std::uint16_t nAux = 0;
    char buffer[4] = {};
    std::uint32_t nSize = sizeof(buffer);

    const NifStatus statuses[] = {
        nifb::nifOpenSession(nullptr, &hDescriptor),
        nifb::nifGetInterfaceList(1, &nCount, interfaces),
        nifb::nifOpenLink(1, 0, "", 0, &hDescriptor),
        nifb::nifGetDeviceList(1, devices, &nCount, &nAux),
        nifb::nifOpenPhysicalDevice(1, 0, "PV-301", &hDescriptor),
        nifb::nifGetVFDList(1, vfds, &nCount),
        nifb::nifOpenVfd(1, "VFD", &hDescriptor),
        nifb::nifGetBlockList(1, 7, blocks, &nCount),
        nifb::nifReadObject(1, "B.P", buffer, &nSize),
        nifb::nifWriteObject(1, "B.P", buffer, sizeof(buffer)),
        nifb::nifClose(1),
    };
    for (NifStatus nStatus : statuses) {
        EXPECT_EQ(nStatus, nifb::NIF_BINDING_ERROR);
    }
    EXPECT_EQ(hDescriptor, 0u);
    EXPECT_FALSE(nifb::IsLibraryLoaded());
}

TEST(CMissingLibraryTest, RefreshSaysOpenSessionError) {
    CRecordingPrompt prompt;
    CFieldbusSession session(prompt);
    EXPECT_EQ(session.ConnectAfresh(), nifb::NIF_BINDING_ERROR);
    EXPECT_EQ(prompt.m_messages, std::vector<std::string>{"OpenSession error"});
    CRecordingList list;
    session.FillDeviceList(list);
    EXPECT_TRUE(list.m_lines.empty());
}

}  // namespace
