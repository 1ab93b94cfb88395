// Paints a control that follows a long run on the user-interface thread, which takes no
// messages meanwhile: the first change after a quiet spell is painted at once, later ones at
// most once per screen refresh and within a small share of the time. A change held back is
// painted by the next change that is due or by Flush.
#pragma once

#include <windows.h>

#include <chrono>

class CControlPainter {
public:
    void Attach(HWND hControl) { m_hWnd = hControl; }

    // The control has changed: paint it now if a paint is due.
    void Changed();
    // Paints a change not yet on screen.
    void Flush();
    bool Pending() const { return m_bPending; }

private:
    using CClock = std::chrono::steady_clock;

    void PaintNow();

    HWND m_hWnd = nullptr;
    CClock::time_point m_dueAt{};
    bool m_bPending = false;
};
