#include "win32/CControlPainter.h"

void CControlPainter::Changed() {
    if (m_schedule.Due(m_clock.MonotonicNs())) {
        PaintNow();
    } else {
        m_bPending = true;
    }
}

void CControlPainter::Flush() {
    if (m_bPending) {
        PaintNow();
    }
}

void CControlPainter::PaintNow() {
    m_bPending = false;
    const std::int64_t nStartNs = m_clock.MonotonicNs();
    ::UpdateWindow(m_hWnd);
    m_schedule.Painted(nStartNs, m_clock.MonotonicNs());
}
