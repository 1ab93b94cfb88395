// Paints a control that follows a long run on the user-interface thread, which never returns to
// the event loop meanwhile: the first change after a quiet spell is painted at once, later ones
// at most once per screen refresh and within a small share of the time. A change held back is
// painted by the next change that is due, by Flush, or by the event loop if it runs first.
#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

#include "platform/CClock.h"
#include "shell/CPaintSchedule.h"

class QWidget;

class CRepaintPacer : public QObject {
public:
    CRepaintPacer(QWidget* pControl, const CClock& clock);

    // Makes the change, keeping the control from painting itself meanwhile, then paints it
    // if a paint is due.
    void Change(const std::function<void()>& fnChange);
    // Paints a change not yet on screen.
    void Flush();
    bool Pending() const { return m_bPending; }

private:
    qint64 RefreshIntervalNs() const;
    void Hold();
    void RepaintNow();

    QWidget* m_pControl;
    const CClock& m_clock;
    CPaintSchedule m_schedule;
    bool m_bPending = false;
};
