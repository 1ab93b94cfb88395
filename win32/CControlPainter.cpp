#include "win32/CControlPainter.h"

void CControlPainter::Changed() {
    if (m_schedule.Due(CPaintSchedule::SteadyNowNs())) {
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
    const std::int64_t nStartNs = CPaintSchedule::SteadyNowNs();
    ::UpdateWindow(m_hWnd);
    m_schedule.Painted(nStartNs, CPaintSchedule::SteadyNowNs());
}
