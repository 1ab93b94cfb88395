// The Windows main dialog in-process: controls found by id, clicks by BM_CLICK, boxes and the
// chooser answered through the prompt seam.
#include "win32/CSignatureUploadDlg.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "CDialogTemplate.h"
#include "CScriptedPrompts.h"
#include "CTestClock.h"
#include "EnterKeyCases.h"
#include "HostileBuses.h"
#include "Win32TestSupport.h"
#include "shell/DialogTemplates.h"
#include "simulator/nifsim.h"

namespace {

const char* const MAIN_CAPTION = "Pelto 7200 Signature Upload - Kestrio Valve Diagnostics";
const char* const ABOUT_CAPTION = "About Pelto 7200 Signature Upload";

std::string FileBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ScratchPath(const std::string& strName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("nemra-win32-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / strName);
    return (folder / strName).string();
}

class CWin32DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        nifsimResetCounters();
        Open();
    }
    void TearDown() override {
        m_pDlg.reset();
        nifsimClearFaults();
    }

    void Open() {
        m_pDlg.reset();
        m_prompts = CScriptedPrompts();
        m_pDlg = std::make_unique<CSignatureUploadDlg>(nullptr, &m_prompts, &TestClock());
        ASSERT_TRUE(m_pDlg->Create());
        ::ShowWindow(Dlg(), SW_SHOW);
        ::UpdateWindow(Dlg());
    }

    HWND Dlg() const { return m_pDlg->GetSafeHwnd(); }
    HWND Item(int nId) const { return ::GetDlgItem(Dlg(), nId); }
    void Click(int nId) { ::SendMessageA(Item(nId), BM_CLICK, 0, 0); }
    LRESULT Send(int nId, UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageA(Item(nId), nMessage, wParam, lParam);
    }

    std::vector<std::string> ListLines() {
        std::vector<std::string> lines;
        const LRESULT nCount = Send(IDC_DEVICE_LIST, LB_GETCOUNT);
        for (LRESULT i = 0; i < nCount; ++i) {
            char szLine[256] = "";
            Send(IDC_DEVICE_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(szLine));
            lines.push_back(szLine);
        }
        return lines;
    }
    void Select(const std::string& strTag) {
        const std::vector<std::string> lines = ListLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(strTag + " [", 0) == 0) {
                Send(IDC_DEVICE_LIST, LB_SETCURSEL, i);
                return;
            }
        }
        ADD_FAILURE() << "no line for " << strTag;
    }
    // A key as the dialog's message loop would pass it on.
    void PressKey(HWND hFocus, WPARAM nKey) {
        ::SendMessageA(Dlg(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFocus), TRUE);
        MSG msg{hFocus, WM_KEYDOWN, nKey, 0, 0, {}};
        ::IsDialogMessageA(Dlg(), &msg);
        Pump();
    }
    // Runs what the dialog manager posted, as the message loop would.
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageA(Dlg(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }

    CScriptedPrompts m_prompts;
    std::unique_ptr<CSignatureUploadDlg> m_pDlg;
};

TEST_F(CWin32DialogTest, StartUpListsTheBusInLibraryOrderWithStatusAndProgressHidden) {
    EXPECT_EQ(ListLines(), LibraryLines());
    EXPECT_EQ(ListLines().size(), 5u);
    EXPECT_TRUE(m_prompts.m_shown.empty());
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_STATUS)));
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_PROGRESS)));
    EXPECT_EQ(WindowText(Dlg()), MAIN_CAPTION);
}

// What the resource script makes of each kind of control: its window class and its style,
// besides WS_CHILD | WS_VISIBLE and WS_GROUP where a group starts.
struct SWindowsControl {
    const char* pszClass;
    DWORD nStyle;
};

SWindowsControl WindowsControl(EControlKind eKind) {
    switch (eKind) {
        case EControlKind::DEFAULT_BUTTON:
            return {"Button", BS_DEFPUSHBUTTON | WS_TABSTOP};
        case EControlKind::BUTTON:
            return {"Button", BS_PUSHBUTTON | WS_TABSTOP};
        case EControlKind::GROUP_BOX:
            return {"Button", BS_GROUPBOX};
        case EControlKind::EDIT:
            return {"Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
        case EControlKind::LABEL:
            return {"Static", SS_LEFT};
        case EControlKind::PLAIN_LABEL:
            return {"Static", SS_LEFT | SS_NOPREFIX};
        case EControlKind::LIST:
            return {"ListBox", LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                   WS_BORDER | WS_TABSTOP};
        case EControlKind::PROGRESS:
            return {"msctls_progress32", WS_BORDER};
        case EControlKind::ICON:
            return {"Static", SS_ICON};
    }
    return {"", 0};
}

// The text a control of the template has: the icon's is its resource's ordinal.
std::string TemplateText(const SControlTemplate& c) {
    return c.eKind == EControlKind::ICON ? "#" + std::to_string(IDR_MAINFRAME) : c.pszText;
}

struct SDialogCase {
    const SDialogTemplate& table;
    DWORD nExStyle;
};

TEST(CWin32TemplateTest, BothDialogsAreExactlyAsDesigned) {
    const SDialogCase dialogs[] = {{g_mainDialog, WS_EX_APPWINDOW}, {g_aboutDialog, 0}};
    EXPECT_STREQ(g_mainDialog.pszCaption, MAIN_CAPTION);
    EXPECT_STREQ(g_aboutDialog.pszCaption, ABOUT_CAPTION);
    for (const SDialogCase& d : dialogs) {
        SCOPED_TRACE(d.table.pszCaption);
        SLoadedDialog dialog;
        ASSERT_TRUE(CDialogTemplate::Load(d.table.nId, &dialog));
        EXPECT_EQ(dialog.strCaption, d.table.pszCaption);
        EXPECT_EQ(dialog.cx, d.table.cx);
        EXPECT_EQ(dialog.cy, d.table.cy);
        EXPECT_EQ(dialog.nStyle, static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_CAPTION |
                                                    WS_SYSMENU | DS_SETFONT));
        EXPECT_EQ(dialog.nExStyle, d.nExStyle);
        EXPECT_EQ(dialog.nPointSize, 8);
        EXPECT_EQ(dialog.strFont, "MS Sans Serif");
        ASSERT_EQ(dialog.items.size(), d.table.nControls);
        for (std::size_t i = 0; i < d.table.nControls; ++i) {
            const SControlTemplate& c = d.table.pControls[i];
            const SWindowsControl windows = WindowsControl(c.eKind);
            const SDialogItem& item = dialog.items[i];
            SCOPED_TRACE(c.pszName);
            EXPECT_EQ(item.nId, c.nId);
            EXPECT_EQ(::lstrcmpiA(item.strClass.c_str(), windows.pszClass), 0) << item.strClass;
            EXPECT_EQ(item.strText, TemplateText(c));
            EXPECT_EQ(item.nStyle,
                      windows.nStyle | WS_CHILD | WS_VISIBLE | (c.bGroup ? WS_GROUP : 0));
            EXPECT_EQ(item.nExStyle, 0u);
            EXPECT_EQ(item.x, c.x);
            EXPECT_EQ(item.y, c.y);
            EXPECT_EQ(item.cx, c.cx);
            EXPECT_EQ(item.cy, c.cy);
        }
    }
}

// The live window: the controls in template order, each where its dialog units put it.
TEST_F(CWin32DialogTest, WindowHoldsTheTemplatesControlsInOrderAndPlace) {
    HWND hControl = ::GetWindow(Dlg(), GW_CHILD);
    for (const SControlTemplate& c : g_mainDialog) {
        SCOPED_TRACE(c.pszName);
        ASSERT_NE(hControl, nullptr);
        EXPECT_EQ(static_cast<int>(static_cast<short>(::GetDlgCtrlID(hControl))), c.nId);
        EXPECT_EQ(ClassName(hControl), WindowsControl(c.eKind).pszClass);
        RECT rcExpected{c.x, c.y, c.cx, c.cy};  // the dialog manager maps position and size apart
        ::MapDialogRect(Dlg(), &rcExpected);
        RECT rcActual;
        ::GetWindowRect(hControl, &rcActual);
        ::MapWindowPoints(nullptr, Dlg(), reinterpret_cast<POINT*>(&rcActual), 2);
        EXPECT_EQ(rcActual.left, rcExpected.left);
        EXPECT_EQ(rcActual.top, rcExpected.top);
        EXPECT_EQ(rcActual.right - rcActual.left, rcExpected.right);
        EXPECT_EQ(rcActual.bottom - rcActual.top, rcExpected.bottom);
        hControl = ::GetWindow(hControl, GW_HWNDNEXT);
    }
    EXPECT_EQ(hControl, nullptr);
    EXPECT_EQ(LOWORD(::SendMessageA(Dlg(), DM_GETDEFID, 0, 0)), IDC_UPLOAD);
    RECT rcDialog{0, 0, 308, 212};
    ::MapDialogRect(Dlg(), &rcDialog);
    RECT rcClient;
    ::GetClientRect(Dlg(), &rcClient);
    EXPECT_EQ(rcClient.right, rcDialog.right);
    EXPECT_EQ(rcClient.bottom, rcDialog.bottom);
}

TEST_F(CWin32DialogTest, SystemMenuEndsWithASeparatorAndTheAboutItem) {
    HMENU hMenu = ::GetSystemMenu(Dlg(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    const int nCount = ::GetMenuItemCount(hMenu);
    ASSERT_GE(nCount, 2);
    EXPECT_EQ(::GetMenuState(hMenu, static_cast<UINT>(nCount - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(::GetMenuItemID(hMenu, nCount - 1), static_cast<UINT>(IDM_ABOUTBOX));
    char szText[64] = "";
    ::GetMenuStringA(hMenu, static_cast<UINT>(nCount - 1), szText, sizeof(szText), MF_BYPOSITION);
    EXPECT_STREQ(szText, "&About Nemra...");
}

TEST_F(CWin32DialogTest, SysCommandOpensTheAboutBoxForItsIdWhateverTheLowFourBits) {
    for (WPARAM nCommand : {WPARAM{0x0010}, WPARAM{0x0013}, WPARAM{0x001F}}) {
        SCOPED_TRACE(nCommand);
        std::vector<std::string> seen;
        HWND hOwner = nullptr;
        {
            CModalAction close([&] {
                HWND hAbout = ThreadWindow(ABOUT_CAPTION);
                if (hAbout == nullptr) {
                    return false;
                }
                hOwner = ::GetWindow(hAbout, GW_OWNER);
                for (HWND h = ::GetWindow(hAbout, GW_CHILD); h != nullptr;
                     h = ::GetWindow(h, GW_HWNDNEXT)) {
                    const bool bIcon = (::GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                                       ClassName(h) == "Static";
                    seen.push_back(ClassName(h) + ":" + (bIcon ? "icon" : WindowText(h)));
                }
                ::SendMessageA(::GetDlgItem(hAbout, IDOK), BM_CLICK, 0, 0);
                return true;
            });
            ::SendMessageA(Dlg(), WM_SYSCOMMAND, nCommand, 0);
        }
        EXPECT_EQ(hOwner, Dlg());
        EXPECT_EQ(seen, (std::vector<std::string>{
                            "Static:icon", "Static:Pelto 7200 Signature Upload, Version 1.0",
                            "Static:(C) Kestrio Valve Diagnostics", "Button:OK"}));
        EXPECT_EQ(ThreadWindow(ABOUT_CAPTION), nullptr);
    }
    EXPECT_FALSE(m_pDlg->OnSysCommand(0x0020, 0));
}

TEST_F(CWin32DialogTest, RefreshTwiceReopensTheSessionAndRebuildsTheListInLibraryOrder) {
    nifsimResetCounters();
    Click(IDC_REFRESH);
    Click(IDC_REFRESH);
    EXPECT_EQ(nifsimCallCount("nifOpenSession"), 2u);
    EXPECT_EQ(nifsimCallCount("nifOpenLink"), 2u);
    EXPECT_EQ(ListLines(), LibraryLines());
    EXPECT_TRUE(m_prompts.m_shown.empty());
}

TEST_F(CWin32DialogTest, FailedRefreshNamesTheStepThenSaysRefreshErrorAndEmptiesTheList) {
    nifsimFailNext("nifOpenSession", 1, 0x7E57, nullptr);
    Click(IDC_REFRESH);
    EXPECT_EQ(m_prompts.m_shown,
              (std::vector<std::string>{"box:OpenSession error", "box:Refresh error"}));
    EXPECT_EQ(m_prompts.m_owners, (std::vector<HWND>{Dlg(), Dlg()}));
    EXPECT_TRUE(ListLines().empty());
}

TEST_F(CWin32DialogTest, UploadAsksForADeviceThenForAFileName) {
    Click(IDC_UPLOAD);
    Select("FV-101");
    Click(IDC_UPLOAD);
    EXPECT_EQ(m_prompts.m_shown,
              (std::vector<std::string>{"box:Error: You must select a device.",
                                        "box:Error: You must enter a file name."}));
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_STATUS)));
}

TEST_F(CWin32DialogTest, BrowsePutsTheChosenFullPathInTheEditBoxAndCancelKeepsIt) {
    m_prompts.m_strChosen = "C:\\signatures\\valve 7.sig";
    Click(IDC_BROWSE);
    EXPECT_EQ(WindowText(Item(IDC_FILENAME)), "C:\\signatures\\valve 7.sig");
    m_prompts.m_strChosen.reset();
    Click(IDC_BROWSE);
    EXPECT_EQ(WindowText(Item(IDC_FILENAME)), "C:\\signatures\\valve 7.sig");
    EXPECT_EQ(m_prompts.m_shown, (std::vector<std::string>{"chooser", "chooser"}));
}

TEST_F(CWin32DialogTest, WholeUploadWritesTheFileEveryBuildWritesAndEndsComplete) {
    const std::string strFile = ScratchPath("FV-101.sig");
    Select("FV-101");
    ::SetWindowTextA(Item(IDC_FILENAME), strFile.c_str());
    m_prompts.m_answers = {true};
    Click(IDC_UPLOAD);

    ASSERT_EQ(m_prompts.m_shown.size(), 1u);
    EXPECT_EQ(m_prompts.m_shown[0].rfind("ask:The signature was taken", 0), 0u);
    EXPECT_EQ(FileBytes(strFile), FileBytes(UPLOAD_TEST_DATA_DIR "/default-bus-FV-101.sig"));
    EXPECT_TRUE(::IsWindowVisible(Item(IDC_STATUS)));
    EXPECT_EQ(WindowText(Item(IDC_STATUS)), "Upload Complete.");
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_PROGRESS)));
    EXPECT_EQ(Send(IDC_PROGRESS, PBM_GETRANGE, FALSE), 400);
    EXPECT_EQ(Send(IDC_PROGRESS, PBM_GETPOS), 399);
    // Whatever the run last set is on screen: nothing of either control waits for a paint.
    EXPECT_FALSE(::GetUpdateRect(Item(IDC_STATUS), nullptr, FALSE));
}

// The line picked is the device uploaded, whatever its tag holds, also where its text reads as
// another device's line.
class CWin32HostileBusTest : public CWin32DialogTest,
                             public ::testing::WithParamInterface<SHostileBus> {};

TEST_P(CWin32HostileBusTest, TheChosenLinesOwnDeviceIsUploaded) {
    const SHostileBus& bus = GetParam();
    ASSERT_EQ(nifsimLoadBus(HostileBusJson(bus).c_str()), 0);
    Click(IDC_REFRESH);
    ASSERT_EQ(ListLines().size(), bus.devices.size());
    const std::string strFile = ScratchPath("hostile.sig");
    Send(IDC_DEVICE_LIST, LB_SETCURSEL, static_cast<WPARAM>(bus.nChosen));
    ::SetWindowTextA(Item(IDC_FILENAME), strFile.c_str());
    m_prompts.m_answers = {true};
    Click(IDC_UPLOAD);

    EXPECT_EQ(m_prompts.m_shown.size(), 1u);
    EXPECT_EQ(WindowText(Item(IDC_STATUS)), "Upload Complete.");
    const std::string strBytes = FileBytes(strFile);
    EXPECT_EQ(std::count(strBytes.begin(), strBytes.end(), '\n') - 6,
              bus.devices[bus.nChosen].nSamples);
}

INSTANTIATE_TEST_SUITE_P(Buses, CWin32HostileBusTest,
                         ::testing::ValuesIn(HostileBusesWhere(EHostileChoice::Uploads)),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Lines keep the library's order despite the sorted style, and the library's bytes even where
// the code page has no character for them.
TEST(CDeviceListBoxTest, LinesKeepTheLibrarysOrderAndBytes) {
    HWND hList = ::CreateWindowExA(0, "ListBox", "", WS_POPUP | LBS_SORT | LBS_NOTIFY, 0, 0, 200,
                                   100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hList, nullptr);
    CDeviceListBox list;
    list.Attach(hList);
    const std::string strOdd = "Z\x81\x8D\x90-7 [01] ID=X";
    list.InsertLine(0, strOdd);
    list.InsertLine(1, "A-1 [02] ID=Y");
    EXPECT_FALSE(list.SelectedLine().has_value());
    ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(list.SelectedLine(), strOdd);
    ::SendMessageA(hList, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(list.SelectedLine(), std::string("A-1 [02] ID=Y"));
    list.ResetContent();
    EXPECT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(list.SelectedLine().has_value());
    ::DestroyWindow(hList);
}

// A box covers part of the dialog; once answered, the command goes on without taking
// messages, so the dialog paints what the box covered before the next step.
TEST_F(CWin32DialogTest, WhatABoxCoveredIsPaintedBeforeTheCommandGoesOn) {
    bool bDialogWaited = true;
    bool bListWaited = true;
    m_prompts.m_fnOnShown = [&](HWND hOwner) {
        if (m_prompts.m_shown.size() == 1) {
            ::InvalidateRect(hOwner, nullptr, TRUE);  // as the closing box leaves it
            ::InvalidateRect(Item(IDC_DEVICE_LIST), nullptr, TRUE);
        } else {
            bDialogWaited = ::GetUpdateRect(hOwner, nullptr, FALSE) != FALSE;
            bListWaited = ::GetUpdateRect(Item(IDC_DEVICE_LIST), nullptr, FALSE) != FALSE;
        }
    };
    Select("TV-310");  // test mode: two questions
    ::SetWindowTextA(Item(IDC_FILENAME), ScratchPath("TV-310.sig").c_str());
    m_prompts.m_answers = {true, false};
    Click(IDC_UPLOAD);
    ASSERT_EQ(m_prompts.m_shown.size(), 2u);
    EXPECT_FALSE(bDialogWaited);
    EXPECT_FALSE(bListWaited);
}

class CEnterKeyTest : public CWin32DialogTest, public ::testing::WithParamInterface<SEnterCase> {};

TEST_P(CEnterKeyTest, EnterPressesTheFocusedButtonOrElseUpload) {
    nifsimResetCounters();
    PressKey(Item(GetParam().nFocusId), VK_RETURN);
    std::optional<EEnterOutcome> outcome;
    if (m_pDlg->Result() == IDCANCEL) {
        outcome = EEnterOutcome::CANCELLED;
    } else if (nifsimCallCount("nifOpenSession") == 1) {
        outcome = EEnterOutcome::REFRESHED;
    } else if (m_prompts.m_shown == std::vector<std::string>{"chooser"}) {
        outcome = EEnterOutcome::BROWSED;
    } else if (m_prompts.m_shown ==
               std::vector<std::string>{"box:Error: You must select a device."}) {
        outcome = EEnterOutcome::UPLOADED;
    }
    EXPECT_EQ(outcome, GetParam().eOutcome);
}

INSTANTIATE_TEST_SUITE_P(EachFocus, CEnterKeyTest, ::testing::ValuesIn(ENTER_CASES),
                         [](const auto& info) { return std::string(info.param.FocusName()); });

TEST_F(CWin32DialogTest, CancelEscapeAndTheCloseBoxEndTheDialogWithCancel) {
    Click(IDCANCEL);
    EXPECT_EQ(m_pDlg->Result(), IDCANCEL);
    Open();
    PressKey(Item(IDC_FILENAME), VK_ESCAPE);
    EXPECT_EQ(m_pDlg->Result(), IDCANCEL);
    Open();
    ::SendMessageA(Dlg(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(m_pDlg->Result(), IDCANCEL);
}

TEST_F(CWin32DialogTest, MinimisedDialogDragsAndPaintsItsIconCentred) {
    const HICON hIcon = reinterpret_cast<HICON>(::SendMessageA(Dlg(), WM_QUERYDRAGICON, 0, 0));
    EXPECT_NE(hIcon, nullptr);
    EXPECT_EQ(hIcon, m_pDlg->OnQueryDragIcon());
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(Dlg(), WM_GETICON, ICON_BIG, 0)), hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(Dlg(), WM_GETICON, ICON_SMALL, 0)), hIcon);
    const POINT even = CSignatureUploadDlg::IconOrigin(SIZE{160, 30}, SIZE{32, 32});
    EXPECT_EQ(even.x, 64);
    EXPECT_EQ(even.y, 0);  // (30 - 32 + 1) / 2 truncates toward zero
    const POINT odd = CSignatureUploadDlg::IconOrigin(SIZE{37, 36}, SIZE{32, 32});
    EXPECT_EQ(odd.x, 3);
    EXPECT_EQ(odd.y, 2);
}

TEST(CWin32ResourcesTest, IconHasA32And16PixelImageOf16ColoursEach) {
    HRSRC hGroup = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON);
    ASSERT_NE(hGroup, nullptr);
    const auto* pGroup = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, hGroup)));
    ASSERT_EQ(pGroup[4], 2);  // images
    for (int i = 0; i < 2; ++i) {
        const BYTE* pEntry = pGroup + 6 + 14 * i;
        EXPECT_EQ(pEntry[0], i == 0 ? 32 : 16);
        EXPECT_EQ(pEntry[1], i == 0 ? 32 : 16);
        EXPECT_EQ(pEntry[2], 16);  // colours
    }
}

TEST(CWin32ResourcesTest, VersionIs1001InTheUsEnglishBlockWithTheShortName) {
    char szModule[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szModule, sizeof(szModule));
    DWORD nHandle = 0;
    std::vector<char> info(::GetFileVersionInfoSizeA(szModule, &nHandle));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(::GetFileVersionInfoA(szModule, 0, static_cast<DWORD>(info.size()), info.data()));
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nSize = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nSize));
    EXPECT_EQ(pFixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(pFixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(pFixed->dwProductVersionMS, 0x00010000u);
    for (const char* pszField : {"InternalName", "OriginalFilename"}) {
        char* pszValue = nullptr;
        const std::string strPath = std::string("\\StringFileInfo\\040904b0\\") + pszField;
        ASSERT_TRUE(::VerQueryValueA(info.data(), strPath.c_str(),
                                     reinterpret_cast<void**>(&pszValue), &nSize));
        EXPECT_STREQ(pszValue, "Nemra");
    }
}

}  // namespace
