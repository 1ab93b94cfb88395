// Paints a control that follows a long run on the user-interface thread, which takes no
// messages meanwhile, when the paint schedule says a paint is due. A change held back is
// painted by the next change that is due or by Flush.
#pragma once

#include <windows.h>

#include "platform/CClock.h"
#include "shell/CPaintSchedule.h"

class CControlPainter {
public:
    explicit CControlPainter(const CClock& clock) : m_clock(clock) {}

    void Attach(HWND hControl) { m_hWnd = hControl; }

    // The control has changed: paint it now if a paint is due.
    void Changed();
    // Paints a change not yet on screen.
    void Flush();
    bool Pending() const { return m_bPending; }

private:
    void PaintNow();

    const CClock& m_clock;
    HWND m_hWnd = nullptr;
    CPaintSchedule m_schedule;
    bool m_bPending = false;
};
