// Counts the paint events the watched widgets receive, to show they were really drawn.
#pragma once

#include <QObject>

class QWidget;

class CPaintCounter : public QObject {
public:
    void Watch(QWidget* pWidget);
    long Take();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    long m_nPaints = 0;
};
