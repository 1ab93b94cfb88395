#include "app/CRepaintPacer.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace {

constexpr qreal DEFAULT_REFRESH_HZ = 60.0;
// One control's painting takes at most 1/400 (0.25 %) of the time, however slow it paints.
constexpr qint64 PAINT_SHARE_DIVISOR = 400;

}  // namespace

CRepaintPacer::CRepaintPacer(QWidget* pControl, FnClock fnNowNs)
    : m_pControl(pControl), m_fnNowNs(std::move(fnNowNs)) {}

qint64 CRepaintPacer::SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CRepaintPacer::Change(const std::function<void()>& fnChange) {
    // Disabled updates also keep the control out of the paints another control's repaint
    // makes of everything marked dirty in the window.
    m_pControl->setUpdatesEnabled(false);
    fnChange();
    if (!m_pControl->isVisible()) {
        // Nothing to paint: showing it paints it whole.
        m_pControl->setUpdatesEnabled(true);
        m_bPending = false;
    } else if (PaintDue()) {
        RepaintNow();
    } else {
        Hold();
    }
}

void CRepaintPacer::Flush() {
    if (m_bPending)
        RepaintNow();
}

bool CRepaintPacer::PaintDue() const {
    return m_fnNowNs() >= m_nDueAtNs;
}

qint64 CRepaintPacer::RefreshIntervalNs() const {
    const QScreen* pScreen = m_pControl->screen();
    const qreal dHz = pScreen != nullptr && pScreen->refreshRate() > 0 ? pScreen->refreshRate()
                                                                       : DEFAULT_REFRESH_HZ;
    return static_cast<qint64>(1e9 / dHz);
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
    const qint64 nStartNs = m_fnNowNs();
    m_pControl->repaint();
    const qint64 nPaintNs = m_fnNowNs() - nStartNs;
    m_nDueAtNs = nStartNs + qMax(RefreshIntervalNs(), nPaintNs * PAINT_SHARE_DIVISOR);
}
