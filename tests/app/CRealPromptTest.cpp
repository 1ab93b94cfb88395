// The real boxes and chooser behind the seam, closed from a timer as a user would close them.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ModalHelpers.h"
#include "app/CFileChooser.h"
#include "app/CSignatureUploadDlg.h"
#include "simulator/nifsim.h"

namespace {

class CRealPromptTest : public ::testing::Test {
protected:
    CRealPromptTest() {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        m_dlg.show();
        // A box that comes up but does not go when answered would otherwise hold its loop.
        m_tmrGuard.setSingleShot(true);
        QObject::connect(&m_tmrGuard, &QTimer::timeout, [] {
            ADD_FAILURE() << "still open after 15 s: " << ShownWindows().toStdString();
            CloseShownModals();
        });
        m_tmrGuard.start(15000);
    }

    CSignatureUploadDlg m_dlg;  // no seam given: the real boxes
    QTimer m_tmrGuard;
};

// Puts the whole name in the chooser's name box at once, as pasting it would. selectFile()
// leaves the box alone while it has focus, which it has once the chooser is active, and
// typing key by key into a box without focus leaves each completed folder selected; either
// way what the chooser returns would depend on whether the platform activated it in time.
bool PutName(CFileChooser* pChooser, const QString& strName) {
    auto* pEdit = pChooser->findChild<QLineEdit*>("fileNameEdit");
    if (pEdit == nullptr)
        return false;
    pEdit->setText(strName);
    return pChooser->selectedFiles() ==
           QStringList{QDir(pChooser->directory()).absoluteFilePath(strName)};
}

// Counts the paint events a widget gets.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* pWatched) { pWatched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

struct SBoxSeen {
    QString strTitle, strText;
    QWidget* pParent = nullptr;
    bool bModal = false;
    QStringList buttons;
    QString strDefault;
    Qt::CursorShape cursor = Qt::BitmapCursor;
};

SBoxSeen Inspect(QMessageBox* pBox) {
    SBoxSeen seen;
    seen.strTitle = pBox->windowTitle();
    seen.strText = pBox->text();
    seen.pParent = pBox->parentWidget();
    seen.bModal = pBox->isModal();
    for (QAbstractButton* pButton : pBox->buttons())
        seen.buttons << pButton->text().remove('&');
    seen.buttons.sort();
    if (pBox->defaultButton() != nullptr)
        seen.strDefault = pBox->defaultButton()->text().remove('&');
    if (const QCursor* pCursor = QApplication::overrideCursor())
        seen.cursor = pCursor->shape();
    return seen;
}

// Enter on a fresh question takes its default button: Cancel.
TEST_F(CRealPromptTest, QuestionIsOwnedByTheDialogAndEnterAnswersCancel) {
    SBoxSeen seen;
    WhenShown(ShownModal<QMessageBox>, [&](QWidget* pBox) {
        seen = Inspect(static_cast<QMessageBox*>(pBox));
        QTest::keyClick(pBox, Qt::Key_Return);
    });
    m_dlg.BeginWaitCursor();

    const bool bOk = m_dlg.AskOkCancel("Signature not complete.  Continue anyway?");

    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    m_dlg.EndWaitCursor();
    EXPECT_FALSE(bOk);
    EXPECT_EQ(seen.strTitle, "Nemra");
    EXPECT_EQ(seen.strText, "Signature not complete.  Continue anyway?");
    EXPECT_EQ(seen.pParent, &m_dlg);
    EXPECT_TRUE(seen.bModal);
    EXPECT_EQ(seen.buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(seen.strDefault, "Cancel");
    EXPECT_EQ(seen.cursor, Qt::ArrowCursor);  // the wait cursor is lifted while the box is up
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CRealPromptTest, QuestionAnsweredOkSaysSo) {
    WhenShown(ShownModal<QMessageBox>, [](QWidget* pBox) {
        static_cast<QMessageBox*>(pBox)->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(m_dlg.AskOkCancel("Do you want to upload now?"));
}

// The command that asked goes on without the event loop, so the dialog paints what the box
// covered before the answer comes back; otherwise the box stays on an uncomposited screen.
TEST_F(CRealPromptTest, DialogRepaintsWhatTheBoxCoveredBeforeTheAnswerReturns) {
    int nPaintsAfterClose = -1;
    CPaintCounter paints(&m_dlg);
    auto* pList = m_dlg.findChild<QListWidget*>("IDC_DEVICE_LIST");
    CPaintCounter listPaints(pList->viewport());
    WhenShown(ShownModal<QMessageBox>, [&](QWidget* pBox) {
        pBox->move(pList->mapToGlobal(pList->rect().center()));  // over the device list
        paints.m_nPaints = 0;
        listPaints.m_nPaints = 0;
        nPaintsAfterClose = 0;
        static_cast<QMessageBox*>(pBox)->button(QMessageBox::Ok)->click();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));

    EXPECT_TRUE(m_dlg.AskOkCancel("Do you want to upload now?"));

    ASSERT_EQ(nPaintsAfterClose, 0) << "the box never came";
    EXPECT_GT(paints.m_nPaints, 0);
    EXPECT_GT(listPaints.m_nPaints, 0);
}

TEST_F(CRealPromptTest, MessageHasOnlyAnOkButton) {
    SBoxSeen seen;
    WhenShown(ShownModal<QMessageBox>, [&](QWidget* pBox) {
        seen = Inspect(static_cast<QMessageBox*>(pBox));
        QTest::keyClick(pBox, Qt::Key_Escape);
    });
    m_dlg.MessageBox("Error: You must select a device.");
    EXPECT_EQ(seen.strText, "Error: You must select a device.");
    EXPECT_EQ(seen.strTitle, "Nemra");
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(seen.pParent, &m_dlg);
    EXPECT_EQ(seen.cursor, Qt::BitmapCursor);  // none was set, none is set
}

// The chooser takes a file that does not exist yet in a folder that does.
TEST_F(CRealPromptTest, ChooserReturnsTheFullPathOfANewFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strNew = dir.filePath("new signature.sig");
    QString strTitle;
    QStringList filters;
    bool bOpenStyle = false;
    bool bNamed = false;
    bool bClosed = false;
    WhenShown(ShownModal<CFileChooser>, [&](QWidget* pWidget) {
        auto* pChooser = static_cast<CFileChooser*>(pWidget);
        strTitle = pChooser->windowTitle();
        filters = pChooser->nameFilters();
        bOpenStyle = pChooser->acceptMode() == QFileDialog::AcceptOpen &&
                     pChooser->fileMode() == QFileDialog::AnyFile &&
                     pChooser->defaultSuffix().isEmpty() && pChooser->parentWidget() == &m_dlg;
        pChooser->setDirectory(dir.path());
        bNamed = PutName(pChooser, "new signature.sig");
        pChooser->accept();
        bClosed = !pChooser->isVisible();
        if (!bClosed)
            pChooser->reject();
    });

    m_dlg.findChild<QPushButton*>("IDC_BROWSE")->click();

    EXPECT_EQ(m_dlg.findChild<QLineEdit*>("IDC_FILENAME")->text(),
              QDir::toNativeSeparators(strNew));
    EXPECT_FALSE(QFile::exists(strNew));
    EXPECT_EQ(strTitle, "Open");
    EXPECT_EQ(filters, (QStringList{"Data Files (*.sig)", "All Files (*.*)"}));
    EXPECT_TRUE(bOpenStyle);
    EXPECT_TRUE(bNamed);
    EXPECT_TRUE(bClosed);
}

// A folder that does not exist is refused inside the chooser; cancelling then changes nothing.
TEST_F(CRealPromptTest, ChooserRefusesAMissingFolderAndCancelKeepsTheText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_dlg.findChild<QLineEdit*>("IDC_FILENAME")->setText("kept.sig");
    bool bWarned = false;
    bool bStillOpen = false;
    bool bNamed = false;
    WhenShown(ShownModal<CFileChooser>, [&](QWidget* pWidget) {
        auto* pChooser = static_cast<CFileChooser*>(pWidget);
        WhenShown(ShownModal<QMessageBox>, [&bWarned, &bStillOpen, pChooser](QWidget* pBox) {
            bWarned = static_cast<QMessageBox*>(pBox)->text().contains("missing");
            static_cast<QMessageBox*>(pBox)->accept();
            WhenShown(ShownModal<CFileChooser>, [&bStillOpen, pChooser](QWidget* pAgain) {
                bStillOpen = pAgain == pChooser;
                static_cast<CFileChooser*>(pAgain)->reject();
            });
        });
        pChooser->setDirectory(dir.path());
        bNamed = PutName(pChooser, dir.filePath("missing/a.sig"));
        pChooser->accept();
    });

    m_dlg.findChild<QPushButton*>("IDC_BROWSE")->click();

    EXPECT_TRUE(bNamed);
    EXPECT_TRUE(bWarned);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_dlg.findChild<QLineEdit*>("IDC_FILENAME")->text(), "kept.sig");
}

}  // namespace
