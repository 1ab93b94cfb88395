// The real boxes behind the seam, answered by a timer as a user would answer them.
#include <gtest/gtest.h>

#include <vector>

#include "Win32TestSupport.h"
#include "win32/CPromptSeam.h"

namespace {

struct SBoxSeen {
    std::string strText;
    bool bHasOk = false;
    bool bHasCancel = false;
    bool bCancelIsDefault = false;
};

// Answers the next box of this thread by clicking nButton, noting what it showed.
class CBoxAnswer {
public:
    explicit CBoxAnswer(int nButton)
        : m_action([this, nButton] {
              HWND hBox = ThreadWindow("Nemra");
              if (hBox == nullptr) {
                  return false;
              }
              m_seen.strText = WindowText(::GetDlgItem(hBox, 0xFFFF));
              m_seen.bHasOk = ::GetDlgItem(hBox, IDOK) != nullptr;
              HWND hCancel = ::GetDlgItem(hBox, IDCANCEL);
              m_seen.bHasCancel = hCancel != nullptr;
              m_seen.bCancelIsDefault =
                  hCancel != nullptr &&
                  (::GetWindowLongA(hCancel, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
              ::SendMessageA(::GetDlgItem(hBox, nButton), BM_CLICK, 0, 0);
              return true;
          }) {}
    const SBoxSeen& Seen() const { return m_seen; }

private:
    SBoxSeen m_seen;
    CModalAction m_action;
};

TEST(CWin32RealPromptTest, QuestionHasOkAndADefaultCancelAndSaysWhichWasPressed) {
    CPromptSeam seam;
    {
        CBoxAnswer answer(IDCANCEL);
        EXPECT_FALSE(seam.AskOkCancel(nullptr, "Signature not complete.  Continue anyway?"));
        EXPECT_EQ(answer.Seen().strText, "Signature not complete.  Continue anyway?");
        EXPECT_TRUE(answer.Seen().bHasOk);
        EXPECT_TRUE(answer.Seen().bCancelIsDefault);
    }
    CBoxAnswer answer(IDOK);
    EXPECT_TRUE(seam.AskOkCancel(nullptr, "Do you want to upload now?"));
}

TEST(CWin32RealPromptTest, MessageHasOnlyAnOkButton) {
    CPromptSeam seam;
    CBoxAnswer answer(IDOK);
    seam.ShowMessage(nullptr, "Error: Can't open VFD.");
    EXPECT_EQ(answer.Seen().strText, "Error: Can't open VFD.");
    EXPECT_TRUE(answer.Seen().bHasOk);
    EXPECT_FALSE(answer.Seen().bHasCancel);
}

// The chooser's file-name box (cmb13 of the system's templates) and its Open button.
void ChooseInOpenDialog(HWND hChooser, const std::string& strPath) {
    ::SetDlgItemTextA(hChooser, 0x047C, strPath.c_str());
    ::SendMessageA(hChooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hChooser, IDOK)));
}

TEST(CWin32RealPromptTest, ChooserGivesTheFullPathOfANewFileInAnExistingFolder) {
    char szTemp[MAX_PATH] = "";
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const std::string strNew = std::string(szTemp) + "nemra-chooser-new.sig";
    ::DeleteFileA(strNew.c_str());
    CPromptSeam seam;
    std::vector<std::string> types;
    bool bReadOnlyShown = true;
    CModalAction choose([&] {
        HWND hChooser = ThreadWindow("Open");
        if (hChooser == nullptr) {
            return false;
        }
        HWND hTypes = ::GetDlgItem(hChooser, 0x0470);  // cmb1, the file types
        for (LRESULT i = 0; i < ::SendMessageA(hTypes, CB_GETCOUNT, 0, 0); ++i) {
            char szType[128] = "";
            ::SendMessageA(hTypes, CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(szType));
            types.push_back(szType);
        }
        bReadOnlyShown = ::IsWindowVisible(::GetDlgItem(hChooser, 0x0410)) != FALSE;  // chx1
        ChooseInOpenDialog(hChooser, strNew);
        return true;
    });
    EXPECT_EQ(seam.ChooseFile(nullptr), strNew);
    EXPECT_EQ(types, (std::vector<std::string>{"Data Files (*.sig)", "All Files (*.*)"}));
    EXPECT_FALSE(bReadOnlyShown);
}

TEST(CWin32RealPromptTest, CancelledChooserGivesNothing) {
    CPromptSeam seam;
    CModalAction cancel([&] {
        HWND hChooser = ThreadWindow("Open");
        if (hChooser == nullptr) {
            return false;
        }
        ::SendMessageA(hChooser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    });
    EXPECT_FALSE(seam.ChooseFile(nullptr).has_value());
}

TEST(CWin32RealPromptTest, ChooserFilterIsTheTwoEntriesWithNulSeparators) {
    const std::string strFilter = CPromptSeam::SystemFilter(CPromptSeam::FILE_FILTER);
    EXPECT_EQ(strFilter, std::string("Data Files (*.sig)\0*.sig\0All Files (*.*)\0*.*\0\0", 46));
}

}  // namespace
