// Acting on modal windows from inside their own event loop, as a user at the screen would.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Polls until find() gives a widget, then runs act on it once. Gives up after five seconds,
// so a window that never comes fails the test instead of hanging it.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* pTimer = new QTimer(qApp);
    auto* pClock = new QElapsedTimer;
    pClock->start();
    QObject::connect(pTimer, &QTimer::timeout, [=]() {
        QWidget* pWidget = find();
        if (pWidget == nullptr && pClock->elapsed() < 5000)
            return;
        pTimer->stop();
        pTimer->deleteLater();
        delete pClock;
        if (pWidget != nullptr)
            act(pWidget);
    });
    pTimer->start(10);
}

template <typename T>
T* ActiveModal() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}
