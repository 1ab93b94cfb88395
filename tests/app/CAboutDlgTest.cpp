// The About box: its template, and the way to it from the main dialog's menu.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ModalHelpers.h"
#include "app/CAboutDlg.h"
#include "app/CSignatureUploadDlg.h"
#include "simulator/nifsim.h"

namespace {

class CAboutTest : public ::testing::Test {
protected:
    CAboutTest() {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
    }
};

struct SAboutSeen {
    bool bShown = false;
    QString strTitle;
    QWidget* pParent = nullptr;
};

// Closes the About box with Enter, which its default button OK takes.
void CloseAboutWhenShown(SAboutSeen& seen) {
    WhenShown(ShownModal<CAboutDlg>, [&seen](QWidget* pAbout) {
        seen.bShown = true;
        seen.strTitle = pAbout->windowTitle();
        seen.pParent = pAbout->parentWidget();
        QTest::keyClick(pAbout, Qt::Key_Return);
    });
}

TEST_F(CAboutTest, ContextMenuItemOpensTheAboutBoxAndReturns) {
    CSignatureUploadDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QStringList items;
    SAboutSeen seen;
    WhenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&](QWidget* pWidget) {
                  auto* pMenu = static_cast<QMenu*>(pWidget);
                  for (QAction* pAction : pMenu->actions())
                      if (!pAction->isSeparator())
                          items << pAction->text();
                  CloseAboutWhenShown(seen);
                  pMenu->setActiveAction(pMenu->actions().last());
                  QTest::keyClick(pMenu, Qt::Key_Return);
              });

    // Shift+F10 or the Menu key on a button ends up here, as does a right click on the dialog.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                            dlg.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(dlg.findChild<QPushButton*>("IDC_UPLOAD"), &event);

    EXPECT_EQ(items, QStringList{"&About Nemra..."});
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.strTitle, "About Pelto 7200 Signature Upload");
    EXPECT_EQ(seen.pParent, &dlg);
    EXPECT_TRUE(dlg.findChildren<CAboutDlg*>().isEmpty());  // destroyed on return
    EXPECT_TRUE(dlg.isVisible());
}

// The popup is no part of the accessibility tree, so a screen reader finds the command among
// the dialog's own actions. The action returns at once: the bus waits for its reply.
TEST_F(CAboutTest, AboutIsAnAccessibleActionOfTheDialogThatReturnsBeforeTheBoxOpens) {
    CSignatureUploadDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const int nChildren = dlg.findChildren<QWidget*>().size();
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(&dlg);
    ASSERT_NE(pAccessible, nullptr);
    QAccessibleActionInterface* pActions = pAccessible->actionInterface();
    ASSERT_NE(pActions, nullptr);
    EXPECT_EQ(pAccessible->role(), QAccessible::Dialog);
    EXPECT_EQ(pAccessible->text(QAccessible::Name), dlg.windowTitle());
    ASSERT_TRUE(pActions->actionNames().contains("About Nemra..."));
    EXPECT_EQ(pActions->localizedActionName("About Nemra..."), "About Nemra...");

    SAboutSeen seen;
    CloseAboutWhenShown(seen);
    pActions->doAction("About Nemra...");
    EXPECT_FALSE(seen.bShown);
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.bShown; }, 5000));

    EXPECT_EQ(seen.strTitle, "About Pelto 7200 Signature Upload");
    EXPECT_EQ(seen.pParent, &dlg);
    EXPECT_TRUE(QTest::qWaitFor([&dlg] { return dlg.findChildren<CAboutDlg*>().isEmpty(); }));
    EXPECT_EQ(dlg.findChildren<QWidget*>().size(), nChildren);  // the template is as it was
    pActions->doAction("No such command");                      // passed on, and ignored
}

TEST_F(CAboutTest, SysCommandOpensTheAboutBoxForItsIdWhateverTheLowFourBits) {
    CSignatureUploadDlg dlg;
    dlg.show();
    struct {
        unsigned nId;
        bool bAbout;
    } cases[] = {{0x0010, true}, {0x001F, true}, {0x0020, false}, {0xF060, false}, {0, false}};
    for (const auto& c : cases) {
        SAboutSeen seen;
        if (c.bAbout)
            CloseAboutWhenShown(seen);
        EXPECT_EQ(dlg.OnSysCommand(c.nId, 0), c.bAbout) << c.nId;
        EXPECT_EQ(seen.bShown, c.bAbout) << c.nId;
    }
}

TEST_F(CAboutTest, TemplateHasIconTextsAndDefaultOkInItsProportions) {
    CAboutDlg about;
    QStringList texts;
    QLabel* pIcon = nullptr;
    for (QLabel* pLabel : about.findChildren<QLabel*>()) {
        if (!pLabel->pixmap().isNull())
            pIcon = pLabel;
        else
            texts << pLabel->text();
        EXPECT_LE(pLabel->sizeHint().width(), pLabel->width()) << pLabel->text().toStdString();
    }
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->pixmap().size(), QSize(32, 32));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "Pelto 7200 Signature Upload, Version 1.0");
    EXPECT_FALSE(texts[1].isEmpty());
    auto* pOk = about.findChild<QPushButton*>("IDOK");
    ASSERT_NE(pOk, nullptr);
    EXPECT_TRUE(pOk->isDefault());

    // Same font, same dialog units as the main dialog; 242 x 54 of them.
    CSignatureUploadDlg main;
    const double dScaleX = main.width() / 308.0;
    const double dScaleY = main.height() / 212.0;
    EXPECT_NEAR(about.width(), 242 * dScaleX, 1.5);
    EXPECT_NEAR(about.height(), 54 * dScaleY, 1.5);
    EXPECT_NEAR(pOk->x(), 203 * dScaleX, 1.5);
    EXPECT_NEAR(pOk->width(), 32 * dScaleX, 1.5);
    EXPECT_NEAR(pIcon->x(), 11 * dScaleX, 1.5);
    EXPECT_NEAR(pIcon->y(), 17 * dScaleY, 1.5);
}

}  // namespace
