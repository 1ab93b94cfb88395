#include "app/CRepaintPacer.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

CRepaintPacer::CRepaintPacer(QWidget* pControl, const CClock& clock)
    : m_pControl(pControl), m_clock(clock) {}

void CRepaintPacer::Change(const std::function<void()>& fnChange) {
    // Disabled updates also keep the control out of the paints another control's repaint
    // makes of everything marked dirty in the window.
    m_pControl->setUpdatesEnabled(false);
    fnChange();
    if (!m_pControl->isVisible()) {
        // Nothing to paint: showing it paints it whole.
        m_pControl->setUpdatesEnabled(true);
        m_bPending = false;
    } else if (m_schedule.Due(m_clock.MonotonicNs())) {
        RepaintNow();
    } else {
        Hold();
    }
}

void CRepaintPacer::Flush() {
    if (m_bPending)
        RepaintNow();
}

qint64 CRepaintPacer::RefreshIntervalNs() const {
    const QScreen* pScreen = m_pControl->screen();
    if (pScreen == nullptr || pScreen->refreshRate() <= 0)
        return CPaintSchedule::DEFAULT_REFRESH_NS;
    return static_cast<qint64>(1e9 / pScreen->refreshRate());
}

void CRepaintPacer::Hold() {
    if (m_bPending)
        return;
    m_bPending = true;
    QTimer::singleShot(0, this, &CRepaintPacer::Flush);
}

void CRepaintPacer::RepaintNow() {
    m_bPending = false;
    m_pControl->setUpdatesEnabled(true);
    const qint64 nStartNs = m_clock.MonotonicNs();
    m_pControl->repaint();
    m_schedule.Painted(nStartNs, m_clock.MonotonicNs(), RefreshIntervalNs());
}
