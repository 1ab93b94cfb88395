// The main dialog on the stand-in's built-in bus, with the seam answering boxes and chooser.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <optional>
#include <string>

#include "CScriptedPrompts.h"
#include "EnterKeyCases.h"
#include "app/CDeviceListBox.h"
#include "app/CSignatureUploadDlg.h"
#include "shell/DialogTemplates.h"
#include "simulator/nifsim.h"

void PrintTo(const QString& str, std::ostream* pOut) {
    *pOut << '"' << str.toStdString() << '"';
}

namespace {

// The built-in bus's devices as the library lists them: TV-310 comes before TT-410, so a
// sorted list would differ.
const QStringList DEFAULT_BUS_LINES = {
    "FV-101 [14] ID=4B45537200-PELTO7200-00019A00471",
    "FV-102 [15] ID=4B45537200-PELTO7200-00019A00472",
    "PV-205 [17] ID=4B45537200-PELTO7200-00019A00488",
    "TV-310 [1A] ID=4B45537200-PELTO7200-00017C00105",
    "TT-410 [20] ID=0043A14100-TTH4100-0000812006654",
};
constexpr int FV102_LINE = 1;  // a complete step signature of 300 samples, no pressures
constexpr int FV102_SAMPLES = 300;

class CDialogTest : public ::testing::Test {
protected:
    CDialogTest() {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
    }

    void ShowActive() {
        m_dlg.show();
        m_dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
    }

    template <typename T>
    T* Control(const char* pszName) {
        T* pControl = m_dlg.findChild<T*>(QString::fromLatin1(pszName));
        EXPECT_NE(pControl, nullptr) << pszName;
        return pControl;
    }

    QStringList ListLines() {
        QStringList lines;
        auto* pList = Control<CDeviceListBox>("IDC_DEVICE_LIST");
        for (int i = 0; i < pList->count(); ++i)
            lines << pList->item(i)->text();
        return lines;
    }

    void SelectLine(int nRow) { Control<CDeviceListBox>("IDC_DEVICE_LIST")->setCurrentRow(nRow); }

    CScriptedPrompts m_prompts;
    CSignatureUploadDlg m_dlg{nullptr, &m_prompts};
};

TEST_F(CDialogTest, StartUpListsTheDefaultBusBeforeShowingWithStatusAndProgressHidden) {
    ShowActive();

    EXPECT_TRUE(m_prompts.m_shown.empty());
    EXPECT_EQ(ListLines(), DEFAULT_BUS_LINES);
    EXPECT_FALSE(Control<QLabel>("IDC_STATUS")->isVisible());
    EXPECT_FALSE(Control<QProgressBar>("IDC_PROGRESS")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("IDC_UPLOAD"));
    EXPECT_TRUE(Control<QPushButton>("IDC_UPLOAD")->isDefault());
    EXPECT_FALSE(m_dlg.windowIcon().isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CDialogTest, RefreshTwiceReopensSessionAndLinkAndRebuildsTheListInLibraryOrder) {
    ShowActive();
    nifsimResetCounters();

    Control<QPushButton>("IDC_REFRESH")->click();
    Control<QPushButton>("IDC_REFRESH")->click();

    EXPECT_EQ(ListLines(), DEFAULT_BUS_LINES);
    EXPECT_EQ(nifsimCallCount("nifOpenSession"), 2u);
    EXPECT_EQ(nifsimCallCount("nifOpenLink"), 2u);
    EXPECT_EQ(nifsimCallCount("nifClose"), 8u);
    EXPECT_EQ(nifsimOpenDescriptors(), 2u);  // the earlier session and link were closed
    EXPECT_TRUE(m_prompts.m_shown.empty());
}

TEST_F(CDialogTest, RefreshClosesTheDeviceAnUploadLeftOpen) {
    ShowActive();
    SelectLine(FV102_LINE);
    Control<QLineEdit>("IDC_FILENAME")->setText(QDir::temp().filePath("nemra-unused.sig"));
    Control<QPushButton>("IDC_UPLOAD")->click();  // Cancel at the summary question
    ASSERT_EQ(m_prompts.m_shown.size(), 1u);
    ASSERT_EQ(nifsimOpenDescriptors(), 4u);

    Control<QPushButton>("IDC_REFRESH")->click();

    EXPECT_EQ(nifsimOpenDescriptors(), 2u);
    EXPECT_EQ(ListLines(), DEFAULT_BUS_LINES);
}

TEST_F(CDialogTest, FailedRefreshNamesTheStepThenSaysRefreshErrorAndEmptiesTheList) {
    ShowActive();
    nifsimFailNext("nifOpenLink", 1, 7, nullptr);

    Control<QPushButton>("IDC_REFRESH")->click();

    EXPECT_EQ(m_prompts.Texts(), (std::vector<QString>{"OpenLink error", "Refresh error"}));
    EXPECT_TRUE(m_prompts.m_shown[0].bWaitCursor);   // Connect's message, inside Refresh
    EXPECT_FALSE(m_prompts.m_shown[1].bWaitCursor);  // after it
    EXPECT_TRUE(ListLines().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A line's bytes the locale cannot decode still come back exactly as the library gave them.
TEST_F(CDialogTest, SelectedLineKeepsTheLibrarysBytes) {
    DeviceRecord record = {};
    std::strcpy(record.deviceId, "ID-1");
    const char szTag[] = "V\xE9\xFF-1";
    std::memcpy(record.deviceTag, szTag, sizeof(szTag));
    record.nodeAddress = 0x0A;
    nifsimOverrideList("nifGetDeviceList", 0, 1, &record, sizeof(record));

    ShowActive();
    ASSERT_EQ(ListLines().size(), 1);
    SelectLine(0);

    EXPECT_EQ(m_dlg.SelectedDeviceLine(), std::optional<std::string>("V\xE9\xFF-1 [0A] ID=ID-1"));
}

TEST_F(CDialogTest, NoSelectionGivesNoLine) {
    ShowActive();
    EXPECT_EQ(m_dlg.SelectedDeviceLine(), std::nullopt);
}

TEST_F(CDialogTest, TabFollowsTheTemplateOrder) {
    ShowActive();
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"IDC_UPLOAD", "IDCANCEL", "IDC_REFRESH", "IDC_FILENAME",
                                  "IDC_BROWSE", "IDC_DEVICE_LIST", "IDC_UPLOAD"}));
}

class CEnterKeyTest : public CDialogTest, public ::testing::WithParamInterface<SEnterCase> {};

TEST_P(CEnterKeyTest, EnterPressesTheFocusedButtonOrElseUpload) {
    ShowActive();
    nifsimResetCounters();
    QWidget* pFocus = Control<QWidget>(GetParam().FocusName());
    pFocus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pFocus);

    QTest::keyClick(pFocus, Qt::Key_Return);

    std::optional<EEnterOutcome> outcome;
    if (!m_dlg.isVisible())
        outcome = EEnterOutcome::CANCELLED;
    else if (nifsimCallCount("nifOpenSession") == 1)
        outcome = EEnterOutcome::REFRESHED;
    else if (m_prompts.m_shown.size() == 1 &&
             m_prompts.m_shown[0].kind == CScriptedPrompts::CHOOSER)
        outcome = EEnterOutcome::BROWSED;
    else if (m_prompts.Texts() == std::vector<QString>{"Error: You must select a device."})
        outcome = EEnterOutcome::UPLOADED;
    EXPECT_EQ(outcome, GetParam().eOutcome);
}

INSTANTIATE_TEST_SUITE_P(EachFocus, CEnterKeyTest, ::testing::ValuesIn(ENTER_CASES),
                         [](const auto& info) { return std::string(info.param.FocusName()); });

TEST_F(CDialogTest, BrowsePutsTheChosenFullPathInTheEditBox) {
    ShowActive();
    Control<QLineEdit>("IDC_FILENAME")->setText("typed.sig");
    m_prompts.m_strChosen = QDir::toNativeSeparators("/home/tech/signatures/FV-102.sig");

    Control<QPushButton>("IDC_BROWSE")->click();

    ASSERT_EQ(m_prompts.m_shown.size(), 1u);
    EXPECT_EQ(m_prompts.m_shown[0].pOwner, &m_dlg);
    EXPECT_EQ(Control<QLineEdit>("IDC_FILENAME")->text(), *m_prompts.m_strChosen);
    EXPECT_EQ(m_dlg.PullFileName(), m_prompts.m_strChosen->toStdString());
}

TEST_F(CDialogTest, CancelledBrowseKeepsTheOldText) {
    ShowActive();
    m_prompts.m_strChosen = QStringLiteral("/data/first.sig");
    Control<QPushButton>("IDC_BROWSE")->click();
    Control<QLineEdit>("IDC_FILENAME")->setText("/data/typed afterwards.sig");
    m_prompts.m_strChosen.reset();

    Control<QPushButton>("IDC_BROWSE")->click();

    EXPECT_EQ(m_prompts.m_shown.size(), 2u);
    EXPECT_EQ(Control<QLineEdit>("IDC_FILENAME")->text(), "/data/typed afterwards.sig");
}

// Records what a control showed each time it was really painted.
class CPaintLog : public QObject {
public:
    CPaintLog(QWidget* pWatched, std::function<QString()> fnShown) : m_fnShown(std::move(fnShown)) {
        pWatched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint)
            m_painted << m_fnShown();
        return false;
    }
    QStringList m_painted;

private:
    std::function<QString()> m_fnShown;
};

// Watches the status line and progress bar through one press of Upload: what each painted,
// every position the bar took with the status text of that moment, what each had last painted
// when a box came up, and whether the event loop ran meanwhile.
class CUploadWatch {
public:
    CUploadWatch(QLabel* pStatus, QProgressBar* pProgress, CScriptedPrompts& prompts)
        : m_statusPaints(pStatus, [=] { return pStatus->text(); }),
          m_progressPaints(pProgress, [=] { return QString::number(pProgress->value()); }) {
        QObject::connect(pProgress, &QProgressBar::valueChanged, &m_statusPaints, [=](int nPos) {
            m_taken << QString("%1 @ %2").arg(pStatus->text()).arg(nPos);
        });
        prompts.m_fnOnShown = [this] {
            m_atBoxes << m_statusPaints.m_painted.value(m_statusPaints.m_painted.size() - 1) +
                             " @ " +
                             m_progressPaints.m_painted.value(m_progressPaints.m_painted.size() -
                                                              1);
        };
        // Tied to a member, so a timer the upload never let fire dies with the watch instead
        // of writing into a later test's stack.
        QTimer::singleShot(0, &m_statusPaints, [this] { m_bEventLoopRan = true; });
    }

    static QStringList Uploading(int nFrom, int nTo, int nCount) {
        QStringList steps;
        for (int i = nFrom; i < nTo; ++i)
            steps << QString("Uploading (%1 of %2) ... @ %1").arg(i).arg(nCount);
        return steps;
    }

    CPaintLog m_statusPaints;
    CPaintLog m_progressPaints;
    QStringList m_taken;
    QStringList m_atBoxes;
    bool m_bEventLoopRan = false;
};

// The upload never returns to the event loop. The two controls take every text and position
// but paint only now and then; what each last took is painted before any box, before it is
// hidden and before the loop can run again.
TEST_F(CDialogTest, WholeUploadTakesEveryStepAndPaintsTheLastOfEachWithoutTheEventLoop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strFile = dir.filePath("FV-102.sig");
    ShowActive();
    SelectLine(FV102_LINE);
    QTest::keyClicks(Control<QLineEdit>("IDC_FILENAME"), strFile);
    m_prompts.m_answers = {true};
    auto* pStatus = Control<QLabel>("IDC_STATUS");
    auto* pProgress = Control<QProgressBar>("IDC_PROGRESS");
    CUploadWatch watch(pStatus, pProgress, m_prompts);

    Control<QPushButton>("IDC_UPLOAD")->click();

    EXPECT_FALSE(watch.m_bEventLoopRan);
    ASSERT_EQ(m_prompts.m_shown.size(), 1u);
    EXPECT_EQ(m_prompts.m_shown[0].kind, CScriptedPrompts::QUESTION);
    EXPECT_TRUE(m_prompts.m_shown[0].strText.contains("Type = Step"));
    EXPECT_TRUE(m_prompts.m_shown[0].bWaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), 6 + FV102_SAMPLES);

    EXPECT_EQ(watch.m_taken, CUploadWatch::Uploading(0, FV102_SAMPLES, FV102_SAMPLES));
    // The bar is not shown yet when the question comes.
    EXPECT_EQ(watch.m_atBoxes, QStringList{"Defining Parameters ... @ "});
    ASSERT_FALSE(watch.m_statusPaints.m_painted.isEmpty());
    EXPECT_EQ(watch.m_statusPaints.m_painted.first(), "Opening VFD ...");
    EXPECT_EQ(watch.m_statusPaints.m_painted.last(), "Upload Complete.");
    ASSERT_FALSE(watch.m_progressPaints.m_painted.isEmpty());
    EXPECT_EQ(watch.m_progressPaints.m_painted.last(), QString::number(FV102_SAMPLES - 1));
    EXPECT_LT(watch.m_progressPaints.m_painted.size(), FV102_SAMPLES / 2);
    EXPECT_TRUE(pStatus->isVisible());
    EXPECT_EQ(pStatus->text(), "Upload Complete.");
    EXPECT_FALSE(pProgress->isVisible());
    EXPECT_TRUE(pStatus->updatesEnabled());
    EXPECT_TRUE(pProgress->updatesEnabled());
}

// A box in the middle of the samples comes up over what the controls last took.
TEST_F(CDialogTest, ErrorBoxDuringTheSamplesShowsOverTheLastStepTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShowActive();
    SelectLine(FV102_LINE);
    Control<QLineEdit>("IDC_FILENAME")->setText(dir.filePath("FV-102.sig"));
    m_prompts.m_answers = {true};
    CUploadWatch watch(Control<QLabel>("IDC_STATUS"), Control<QProgressBar>("IDC_PROGRESS"),
                       m_prompts);
    nifsimFailNext("nifReadObject", 1, 31, "SIG_FV102.SIG_DATA");

    Control<QPushButton>("IDC_UPLOAD")->click();

    EXPECT_FALSE(watch.m_bEventLoopRan);
    ASSERT_EQ(m_prompts.Texts().size(), 2u);
    EXPECT_EQ(m_prompts.Texts()[1], "Error reading SIG_DATA. Upload will abort.");
    EXPECT_EQ(watch.m_taken, CUploadWatch::Uploading(0, 1, FV102_SAMPLES));
    ASSERT_EQ(watch.m_atBoxes.size(), 2);
    EXPECT_EQ(watch.m_atBoxes[1], CUploadWatch::Uploading(0, 1, FV102_SAMPLES)[0]);
    EXPECT_EQ(watch.m_statusPaints.m_painted.last(), "Upload aborted.");
}

// What the status line shows when it appears reaches the window's surface before the event
// loop runs again.
TEST_F(CDialogTest, StatusChangesReachTheScreenAtOnce) {
    ShowActive();
    QTest::qWait(50);
    auto* pStatus = Control<QLabel>("IDC_STATUS");
    const auto surface = [&] {
        return m_dlg.windowHandle()
            ->screen()
            ->grabWindow(m_dlg.winId())
            .toImage()
            .copy(pStatus->geometry());
    };
    const QImage before = surface();

    m_dlg.SetStatusText("Uploading (7 of 9) ...");
    m_dlg.ShowStatus(true);
    const QImage shown = surface();
    const QImage expected = pStatus->grab().toImage();

    EXPECT_NE(shown, before);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));

    m_dlg.ShowStatus(false);
    EXPECT_EQ(surface().convertToFormat(QImage::Format_RGB32),
              before.convertToFormat(QImage::Format_RGB32));
}

struct SCloseCase {
    const char* pszName;
    std::function<void(CSignatureUploadDlg&)> fnClose;
};

void PrintTo(const SCloseCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class CCloseTest : public CDialogTest, public ::testing::WithParamInterface<SCloseCase> {};

TEST_P(CCloseTest, EndsTheModalDialogWithCancel) {
    QTimer::singleShot(0, [&] { GetParam().fnClose(m_dlg); });
    QTimer::singleShot(5000, &m_dlg, &QDialog::accept);  // a failure ends the loop, too
    EXPECT_EQ(m_dlg.exec(), QDialog::Rejected);
    EXPECT_FALSE(m_dlg.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, CCloseTest,
    ::testing::Values(SCloseCase{"CancelButton",
                                 [](CSignatureUploadDlg& dlg) {
                                     QTest::mouseClick(dlg.findChild<QPushButton*>("IDCANCEL"),
                                                       Qt::LeftButton);
                                 }},
                      SCloseCase{"Escape",
                                 [](CSignatureUploadDlg& dlg) {
                                     QTest::keyClick(dlg.findChild<QWidget*>("IDC_DEVICE_LIST"),
                                                     Qt::Key_Escape);
                                 }},
                      SCloseCase{"CloseBox", [](CSignatureUploadDlg& dlg) { dlg.close(); }}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The template's controls that have an id of their own.
std::vector<SControlTemplate> NamedControls() {
    std::vector<SControlTemplate> controls;
    for (const SControlTemplate& control : g_mainDialog)
        if (control.nId != IDC_STATIC)
            controls.push_back(control);
    return controls;
}

// Scaled by the dialog's own size, each control sits where the template puts it.
TEST_F(CDialogTest, ControlsKeepTheTemplatesProportions) {
    const double dScaleX = m_dlg.width() / 308.0;
    const double dScaleY = m_dlg.height() / 212.0;
    EXPECT_GT(dScaleX, 1.0);
    EXPECT_GT(dScaleY, 1.0);
    EXPECT_EQ(m_dlg.minimumSize(), m_dlg.maximumSize());
    for (const SControlTemplate& control : NamedControls()) {
        const QRect rc = Control<QWidget>(control.pszName)->geometry();
        EXPECT_NEAR(rc.x(), control.x * dScaleX, 1.5) << control.pszName;
        EXPECT_NEAR(rc.y(), control.y * dScaleY, 1.5) << control.pszName;
        EXPECT_NEAR(rc.width(), control.cx * dScaleX, 1.5) << control.pszName;
        EXPECT_NEAR(rc.height(), control.cy * dScaleY, 1.5) << control.pszName;
    }
}

TEST_F(CDialogTest, TextsFitTheirControlsAndNameThemForAccessibility) {
    for (const SControlTemplate& control : NamedControls()) {
        QWidget* pControl = Control<QWidget>(control.pszName);
        const QString strText = QString::fromLatin1(control.pszText);
        if (auto* pButton = qobject_cast<QPushButton*>(pControl)) {
            EXPECT_EQ(pButton->text(), strText);
            EXPECT_LE(pButton->fontMetrics().horizontalAdvance(strText) + 8, pButton->width())
                << control.pszName;
        } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
            EXPECT_EQ(pLabel->text(), strText);
            EXPECT_LE(pLabel->sizeHint().width(), pLabel->width());
        }
        EXPECT_FALSE(pControl->accessibleName().isEmpty()) << control.pszName;
        if (!strText.isEmpty()) {
            EXPECT_EQ(pControl->accessibleName(), strText);
        }
    }
    QStringList groups;
    for (const QGroupBox* pGroup : m_dlg.findChildren<QGroupBox*>())
        groups << pGroup->title();
    EXPECT_EQ(groups, (QStringList{"Select Device", "Output File"}));
}

TEST_F(CDialogTest, GroupBoxesHoldTheirControls) {
    const QList<QGroupBox*> groups = m_dlg.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    for (const char* pszName : {"IDC_DEVICE_LIST", "IDC_REFRESH"})
        EXPECT_TRUE(groups[0]->geometry().contains(Control<QWidget>(pszName)->geometry()));
    for (const char* pszName : {"IDC_FILENAME", "IDC_BROWSE"})
        EXPECT_TRUE(groups[1]->geometry().contains(Control<QWidget>(pszName)->geometry()));
    EXPECT_TRUE(m_dlg.rect().contains(Control<QWidget>("IDC_PROGRESS")->geometry()));
}

TEST_F(CDialogTest, CaptionStartsWithTheProgramsName) {
    EXPECT_TRUE(m_dlg.windowTitle().startsWith("Pelto 7200 Signature Upload - "));
}

TEST_F(CDialogTest, MinimisedDialogPaintsItsIconCentred) {
    m_dlg.showMinimized();
    ASSERT_TRUE(m_dlg.isMinimized());
    QImage image(m_dlg.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    m_dlg.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);

    const QImage icon = m_dlg.OnQueryDragIcon().pixmap(32, 32).toImage();
    const QPoint origin((m_dlg.width() - 32 + 1) / 2, (m_dlg.height() - 32 + 1) / 2);
    int nOpaque = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255) {
                ++nOpaque;
                EXPECT_EQ(image.pixel(origin + QPoint(x, y)), icon.pixel(x, y));
            }
    EXPECT_GT(nOpaque, 200);
    EXPECT_EQ(image.pixel(0, 0), m_dlg.palette().window().color().rgba());
}

}  // namespace
