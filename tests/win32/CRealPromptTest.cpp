// The real boxes behind the seam, answered by a timer as a user would answer them.
#include <gtest/gtest.h>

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

TEST(CWin32RealPromptTest, ChooserFilterIsTheTwoEntriesWithNulSeparators) {
    const std::string strFilter = CPromptSeam::SystemFilter(CPromptSeam::FILE_FILTER);
    EXPECT_EQ(strFilter, std::string("Data Files (*.sig)\0*.sig\0All Files (*.*)\0*.*\0\0", 46));
}

}  // namespace
