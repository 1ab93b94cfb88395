#include "CPaintCounter.h"

#include <QEvent>
#include <QWidget>
#include <utility>

void CPaintCounter::Watch(QWidget* pWidget) {
    pWidget->installEventFilter(this);
}

long CPaintCounter::Take() {
    return std::exchange(m_nPaints, 0);
}

bool CPaintCounter::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::Paint) {
        ++m_nPaints;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
