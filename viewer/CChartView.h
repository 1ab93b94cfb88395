// One plot on screen: builds the chart from its description, zooms and pans it, and keeps each
// long line thinned to what the plot area can show, so a 65 535-sample signature pans smoothly.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <optional>
#include <vector>

#include "viewer/CPointDecimator.h"
#include "viewer/SChartPlan.h"

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QValueAxis;
class QXYSeries;

class CChartView : public QChartView {
    Q_OBJECT

public:
    explicit CChartView(const SChartPlan& plan, QWidget* pParent = nullptr);

    const SChartPlan& Plan() const { return m_plan; }
    QValueAxis* AxisX() const { return m_pAxisX; }
    QValueAxis* AxisY() const { return m_pAxisY; }
    // The visible axis ranges as a rectangle of values (top is the lower y value).
    QRectF VisibleRange() const;

    // Shows that range of values (top is the lower y value).
    void SetRange(const QRectF& range);
    // Factor > 1 zooms in around the value at centre; both in chart values.
    void ZoomAround(double fFactor, const QPointF& centre);
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // Moves the view by a number of plot-area pixels.
    void PanPixels(double dx, double dy);

    // Type sizes in points for a plot on paper (the report), with narrow margins.
    void SetFonts(double fTitle, double fAxisTitles, double fLabels);
    // Draws the plot, unzoomed, into a rectangle of another device (the PDF report).
    void RenderTo(QPainter& painter, const QRectF& target);

    // Points of the line series as drawn now, after thinning; full length of the line for tests.
    int DrawnPointCount() const;

    // What the plot reads at a place of the view (viewport pixels): the nearest point of a line
    // or mark within reach, named with its line, else the values under the pointer.
    QString ReadingAt(const QPointF& pixel) const;
    // The reading shown over the plot now; empty while the pointer is elsewhere.
    QString Reading() const { return m_strReading; }

    // The nearest point of a mark or line within reach of a place of the view, and its line.
    std::optional<QPointF> NearestPoint(const QPointF& pixel, QString* pName = nullptr) const;

signals:
    void ReadingChanged(const QString& strReading);
    // A click on a point of a line or a mark (not a drag).
    void PointClicked(const QString& strSeries, const QPointF& value);

protected:
    void wheelEvent(QWheelEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    struct SThinned {
        QXYSeries* pSeries;
        QList<QPointF> full;
    };

    void CreateSeries();
    void Rethin();
    // bQuiet: the chart is not told; the range change that follows lays the lines out.
    void ThinFor(const QRectF& range, bool bQuiet);
    QSize PlotPixels() const;
    QPointF ValueAtPixel(const QPointF& pixel) const;
    void ShowReading(const QString& strReading);
    static QString Number(double fValue, double fSpan);

    SChartPlan m_plan;
    QValueAxis* m_pAxisX = nullptr;
    QValueAxis* m_pAxisY = nullptr;
    std::vector<SThinned> m_thinned;
    QPoint m_lastDrag;
    QPoint m_pressedAt;
    bool m_bDragging = false;
    bool m_bSettingRange = false;
    bool m_bPlotAreaChanged = false;       // while a range was being set
    QSize m_thinnedPixels;                 // the plot size the lines were last thinned for
    CPointDecimator::SGrid m_thinnedGrid;  // ... and the cells
    bool m_bThinned = false;
    QGraphicsRectItem* m_pReadingBack = nullptr;
    QGraphicsSimpleTextItem* m_pReadingText = nullptr;
    QString m_strReading;
};
