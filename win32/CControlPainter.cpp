#include "win32/CControlPainter.h"

#include <algorithm>

namespace {

constexpr std::chrono::microseconds REFRESH_INTERVAL{16667};
constexpr int TIME_SHARE_DIVISOR = 400;  // painting takes at most 0.25 % of the time

}  // namespace

void CControlPainter::Changed() {
    if (CClock::now() >= m_dueAt) {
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
    const CClock::time_point start = CClock::now();
    ::UpdateWindow(m_hWnd);
    const CClock::time_point end = CClock::now();
    m_dueAt =
        end + std::max<CClock::duration>(REFRESH_INTERVAL, (end - start) * TIME_SHARE_DIVISOR);
}
