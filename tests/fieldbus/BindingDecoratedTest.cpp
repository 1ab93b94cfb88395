// 32-bit stdcall: beside a stand-in that carries its calls only under their decorated names, as
// a library built without a list of plain export names does, the binding still finds them all.
#include <windows.h>

#include <gtest/gtest.h>

#include "CRecordingList.h"
#include "CRecordingPrompt.h"
#include "fieldbus/CFieldbusSession.h"
#include "fieldbus/library.h"

namespace {

TEST(CDecoratedBindingTest, EveryCallIsFoundByItsDecoratedName) {
    ASSERT_TRUE(nifb::IsLibraryLoaded());
    HMODULE hLibrary = ::GetModuleHandleW(L"nifb.dll");
    ASSERT_NE(hLibrary, nullptr);
    EXPECT_EQ(::GetProcAddress(hLibrary, "nifOpenSession"), nullptr);  // no plain names here
    EXPECT_NE(::GetProcAddress(hLibrary, "nifOpenSession@8"), nullptr);

    CRecordingPrompt prompt;
    CFieldbusSession session(prompt);
    EXPECT_EQ(session.ConnectAfresh(), 0);
    CRecordingList list;
    session.FillDeviceList(list);
    EXPECT_EQ(list.m_lines.size(), 5u);
    EXPECT_TRUE(prompt.m_messages.empty());
}

}  // namespace
