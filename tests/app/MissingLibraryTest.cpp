// The program started where no fieldbus library can be found: this test links no stand-in and
// has no path to the build folder.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QLabel>
#include <QTest>

#include "CScriptedPrompts.h"
#include "app/CDeviceListBox.h"
#include "app/CSignatureUploadDlg.h"

namespace {

TEST(CAppWithoutLibraryTest, StartUpSaysOpenSessionErrorThenRefreshErrorThenShowsAnEmptyList) {
    ASSERT_EQ(dlopen("libnifb.so", RTLD_NOW), nullptr) << "the library can be found";
    CScriptedPrompts prompts;
    CSignatureUploadDlg dlg(nullptr, &prompts);

    dlg.show();

    EXPECT_EQ(prompts.Texts(), (std::vector<QString>{"OpenSession error", "Refresh error"}));
    for (const CScriptedPrompts::SShown& shown : prompts.m_shown) {
        EXPECT_EQ(shown.kind, CScriptedPrompts::MESSAGE);
        EXPECT_EQ(shown.pOwner, &dlg);
        EXPECT_FALSE(shown.bOwnerVisible);  // before the dialog first appears
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.findChild<CDeviceListBox*>("IDC_DEVICE_LIST")->count(), 0);
    EXPECT_FALSE(dlg.findChild<QLabel*>("IDC_STATUS")->isVisible());
}

// Without a device nothing else reaches the library; Upload still answers.
TEST(CAppWithoutLibraryTest, UploadWithoutDevicesAsksForOne) {
    CScriptedPrompts prompts;
    CSignatureUploadDlg dlg(nullptr, &prompts);
    dlg.show();
    prompts.m_shown.clear();

    dlg.OnUpload();

    EXPECT_EQ(prompts.Texts(), std::vector<QString>{"Error: You must select a device."});
}

}  // namespace
