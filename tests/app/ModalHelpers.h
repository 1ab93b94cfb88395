// Acting on modal windows from inside their own event loop, as a user at the screen would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// The shown modal window of type T. Found by type among the top-level windows, since whether
// a window has been made active yet, and where focus is, depends on the platform's timing.
template <typename T>
T* ShownModal() {
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* pWidget : widgets) {
        T* pFound = qobject_cast<T*>(pWidget);
        if (pFound != nullptr && pWidget->isVisible() && pWidget->isModal())
            return pFound;
    }
    return nullptr;
}

// The class names of the shown top-level windows, for a failure message.
inline QString ShownWindows() {
    QStringList names;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* pWidget : widgets)
        if (pWidget->isVisible())
            names << QString::fromLatin1(pWidget->metaObject()->className());
    names.sort();
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

// Closes every shown popup and modal window, so the loops running them return and a test
// that went wrong fails instead of hanging.
inline void CloseShownModals() {
    for (int nPopups = 0; QApplication::activePopupWidget() != nullptr && nPopups < 16; ++nPopups)
        QApplication::activePopupWidget()->close();
    QList<QPointer<QWidget>> open;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* pWidget : widgets)
        if (pWidget->isVisible() && pWidget->isModal())
            open << pWidget;
    for (const QPointer<QWidget>& pWidget : open) {
        if (pWidget.isNull() || !pWidget->isVisible())
            continue;
        if (auto* pDialog = qobject_cast<QDialog*>(pWidget.data()))
            pDialog->reject();
        if (!pWidget.isNull() && pWidget->isVisible())
            pWidget->hide();
    }
}

// Polls until find() gives a widget, then runs act on it once. After five seconds without
// one the test fails and whatever is open is closed: a window that never comes fails the
// test instead of leaving the window before it waiting for an answer for ever.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* pTimer = new QTimer(qApp);
    auto* pClock = new QElapsedTimer;
    pClock->start();
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(pTimer, &QTimer::timeout, [=]() {
        // A test that ended early must not have its act run on a later test's window with
        // references into its own finished frame.
        const bool bTestOver = ::testing::UnitTest::GetInstance()->current_test_info() != pTest;
        QWidget* pWidget = bTestOver ? nullptr : find();
        if (pWidget == nullptr && !bTestOver && pClock->elapsed() < 5000)
            return;
        pTimer->stop();
        pTimer->deleteLater();
        delete pClock;
        if (bTestOver)
            return;
        if (pWidget != nullptr) {
            act(pWidget);
            return;
        }
        ADD_FAILURE() << "the awaited window did not come up within 5 s; shown: "
                      << ShownWindows().toStdString();
        CloseShownModals();
    });
    pTimer->start(10);
}
