#include "viewer/CChartView.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "viewer/CPointDecimator.h"

namespace {
constexpr double g_fZoomStep = 1.25;
constexpr double g_fKeyPanPixels = 40;
constexpr int g_nTicksWanted = 6;
constexpr double g_fReachPixels = 16;  // how near the pointer a point must be to be read

// 1, 2 or 5 times a power of ten, so the grid falls on round values at any zoom.
double NiceStep(double fSpan) {
    const double fRough = fSpan / g_nTicksWanted;
    if (!(fRough > 0) || !std::isfinite(fRough))
        return 1;
    const double fPower = std::pow(10.0, std::floor(std::log10(fRough)));
    for (double fMultiple : {1.0, 2.0, 5.0})
        if (fRough <= fMultiple * fPower)
            return fMultiple * fPower;
    return 10 * fPower;
}

void SetRoundTicks(QValueAxis* pAxis) {
    pAxis->setTickAnchor(0);
    pAxis->setTickInterval(NiceStep(pAxis->max() - pAxis->min()));
}
}  // namespace

CChartView::CChartView(const SChartPlan& plan, QWidget* pParent)
    : QChartView(new QChart, pParent), m_plan(plan) {
    setObjectName(plan.strKey);
    setAccessibleName(plan.strTitle);
    setAccessibleDescription(
        QStringLiteral("Plot. Wheel or Ctrl+Plus and Ctrl+Minus zoom, dragging or the arrow keys "
                       "pan, double-click or Ctrl+0 shows it whole."));
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    // Small enough that a grid of plots never forces the window wider; the axes still fit.
    setMinimumSize(260, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    chart()->setTitle(plan.strTitle);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->setBackgroundRoundness(0);
    // The legend is drawn under the plot by CChartLegend, which wraps rather than cuts.
    chart()->legend()->hide();
    CreateSeries();
    m_pReadingBack = new QGraphicsRectItem(chart());
    m_pReadingBack->setBrush(QColor(255, 255, 255, 225));
    m_pReadingBack->setPen(QPen(QColor(0x88, 0x88, 0x88), 0.5));
    m_pReadingText = new QGraphicsSimpleTextItem(m_pReadingBack);
    m_pReadingBack->setZValue(100);
    m_pReadingBack->hide();
    ResetZoom();
}

void CChartView::CreateSeries() {
    QChart* pChart = chart();
    m_pAxisX = new QValueAxis;
    m_pAxisY = new QValueAxis;
    m_pAxisX->setTitleText(m_plan.strXTitle);
    m_pAxisY->setTitleText(m_plan.strYTitle);
    for (QValueAxis* pAxis : {m_pAxisX, m_pAxisY}) {
        pAxis->setLabelFormat(QStringLiteral("%.4g"));
        pAxis->setTickType(QValueAxis::TicksDynamic);
    }
    pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    pChart->addAxis(m_pAxisY, Qt::AlignLeft);

    for (const SSeriesPlan& plan : m_plan.series) {
        QAbstractSeries* pSeries = nullptr;
        if (plan.eKind == SSeriesPlan::kBand) {
            auto* pUpper = new QLineSeries;
            auto* pLower = new QLineSeries;
            pUpper->append(plan.points);
            pLower->append(plan.lower);
            auto* pArea = new QAreaSeries(pUpper, pLower);
            // The area series draws its edges but does not own them.
            pUpper->setParent(pArea);
            pLower->setParent(pArea);
            pArea->setColor(plan.color);
            pArea->setBorderColor(plan.color);
            pSeries = pArea;
        } else if (plan.eKind == SSeriesPlan::kScatter) {
            auto* pScatter = new QScatterSeries;
            pScatter->append(plan.points);
            pScatter->setColor(plan.color);
            pScatter->setBorderColor(plan.color);
            pScatter->setMarkerSize(8);
            pSeries = pScatter;
        } else {
            auto* pLine = new QLineSeries;
            QPen pen(plan.color, plan.fWidth);
            // A cosmetic pen is drawn straight by the raster engine; a scaled one of the same
            // width goes through the stroker, which works out a join at every noisy corner.
            pen.setCosmetic(true);
            if (plan.bDashed)
                pen.setStyle(Qt::DashLine);
            pLine->setPen(pen);
            pLine->setPointsVisible(plan.points.size() == 1);  // a line of one point is a dot
            m_thinned.push_back({pLine, plan.points});
            pSeries = pLine;
        }
        pSeries->setName(plan.strName);
        pChart->addSeries(pSeries);
        pSeries->attachAxis(m_pAxisX);
        pSeries->attachAxis(m_pAxisY);
        for (QLegendMarker* pMarker : pChart->legend()->markers(pSeries)) {
            pMarker->setVisible(plan.bInLegend);
            if (!plan.strLegend.isEmpty())
                pMarker->setLabel(plan.strLegend);
        }
    }
    // Ranges changed by Qt itself (not through SetRange) still get the lines thinned anew.
    auto rethin = [this]() {
        if (!m_bSettingRange)
            Rethin();
    };
    connect(m_pAxisX, &QValueAxis::rangeChanged, this, rethin);
    connect(m_pAxisY, &QValueAxis::rangeChanged, this, rethin);
    // New axis labels can change the plot area's size, and with it the cells to thin for.
    connect(pChart, &QChart::plotAreaChanged, this, [this]() {
        if (m_bSettingRange)
            m_bPlotAreaChanged = true;
        else
            Rethin();
    });
}

QRectF CChartView::VisibleRange() const {
    return QRectF(QPointF(m_pAxisX->min(), m_pAxisY->min()),
                  QPointF(m_pAxisX->max(), m_pAxisY->max()));
}

void CChartView::SetRange(const QRectF& range) {
    const QRectF now = VisibleRange();
    const QRectF plot = chart()->plotArea();
    m_bSettingRange = true;
    // The new range in plot-area pixels of the present one.
    const QRectF target =
        now.isEmpty()
            ? QRectF()
            : QRectF(plot.left() + (range.left() - now.left()) / now.width() * plot.width(),
                     plot.top() + (now.bottom() - range.bottom()) / now.height() * plot.height(),
                     range.width() / now.width() * plot.width(),
                     range.height() / now.height() * plot.height());
    const bool bPan =
        qFuzzyCompare(range.width(), now.width()) && qFuzzyCompare(range.height(), now.height());
    const bool bZoomIn = plot.contains(target);
    if (plot.isEmpty() || range == now || (!bPan && !bZoomIn)) {
        m_pAxisX->setRange(range.left(), range.right());
        m_pAxisY->setRange(range.top(), range.bottom());
        ThinFor(range, false);
    } else {
        // Thinned for the new range without telling the chart, then both axes move in one
        // step: the chart lays out its lines once per frame, not once per axis and per line.
        ThinFor(range, true);
        if (bPan)
            chart()->scroll(target.left() - plot.left(), plot.top() - target.top());
        else
            chart()->zoomIn(target);
        // The chart works the range out in its own arithmetic; should that land on another
        // grid of cells, the lines are thinned again for where it is.
        const QRectF reached = VisibleRange();
        if (!(CPointDecimator::GridFor(reached, PlotPixels()) ==
              CPointDecimator::GridFor(range, PlotPixels())))
            ThinFor(reached, false);
    }
    SetRoundTicks(m_pAxisX);
    SetRoundTicks(m_pAxisY);
    m_bSettingRange = false;
    if (m_bPlotAreaChanged || PlotPixels() != m_thinnedPixels) {
        m_bPlotAreaChanged = false;
        Rethin();
    }
}

void CChartView::Rethin() {
    ThinFor(VisibleRange(), false);
}

QSize CChartView::PlotPixels() const {
    const QSizeF plot = chart()->plotArea().size();
    // Before the first layout the plot area is empty; thin for a generous screen meanwhile.
    return plot.isEmpty() ? QSize(1600, 1000) : plot.toSize();
}

void CChartView::ThinFor(const QRectF& range, bool bQuiet) {
    const QSize pixels = PlotPixels();
    m_thinnedPixels = pixels;
    // Layout and range signals come in bursts; the same grid of cells keeps the same points.
    const CPointDecimator::SGrid grid = CPointDecimator::GridFor(range, pixels);
    if (m_bThinned && grid == m_thinnedGrid)
        return;
    m_bThinned = true;
    m_thinnedGrid = grid;
    for (SThinned& thinned : m_thinned) {
        const QSignalBlocker blocker(bQuiet ? thinned.pSeries : nullptr);
        thinned.pSeries->replace(CPointDecimator::Decimate(thinned.full, range, pixels));
    }
}

void CChartView::ZoomAround(double fFactor, const QPointF& centre) {
    const QRectF range = VisibleRange();
    const double fLeft = centre.x() - (centre.x() - range.left()) / fFactor;
    const double fRight = centre.x() + (range.right() - centre.x()) / fFactor;
    const double fBottom = centre.y() - (centre.y() - range.top()) / fFactor;
    const double fTop = centre.y() + (range.bottom() - centre.y()) / fFactor;
    SetRange(QRectF(QPointF(fLeft, fBottom), QPointF(fRight, fTop)));
}

void CChartView::ZoomIn() {
    ZoomAround(g_fZoomStep, VisibleRange().center());
}

void CChartView::ZoomOut() {
    ZoomAround(1 / g_fZoomStep, VisibleRange().center());
}

void CChartView::ResetZoom() {
    SetRange(m_plan.home);
}

void CChartView::PanPixels(double dx, double dy) {
    const QRectF plot = chart()->plotArea();
    if (plot.isEmpty())
        return;
    const QRectF range = VisibleRange();
    // Screen y grows downwards, values upwards.
    const double fShiftX = dx * range.width() / plot.width();
    const double fShiftY = -dy * range.height() / plot.height();
    SetRange(range.translated(fShiftX, fShiftY));
}

QPointF CChartView::ValueAtPixel(const QPointF& pixel) const {
    return chart()->mapToValue(mapToScene(pixel.toPoint()));
}

QString CChartView::Number(double fValue, double fSpan) {
    // About a thousandth of the axis' span, whatever the zoom; always the full stop.
    const int nDecimals =
        fSpan > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(fSpan / 1000))), 0, 6) : 2;
    return QString::number(fValue, 'f', nDecimals);
}

std::optional<QPointF> CChartView::NearestPoint(const QPointF& pixel, QString* pName) const {
    const QRectF plot = chart()->plotArea();
    const QPointF scenePoint = mapToScene(pixel.toPoint());
    if (plot.isEmpty() || !plot.contains(scenePoint))
        return std::nullopt;
    const QRectF range = VisibleRange();
    auto toScene = [&](const QPointF& value) {
        return QPointF(plot.left() + (value.x() - range.left()) / range.width() * plot.width(),
                       plot.bottom() - (value.y() - range.top()) / range.height() * plot.height());
    };
    double fBest = g_fReachPixels * g_fReachPixels;
    std::optional<QPointF> best;
    auto consider = [&](const QString& strName, const QList<QPointF>& points) {
        for (const QPointF& point : points) {
            const QPointF offset = toScene(point) - scenePoint;
            const double fDistance = QPointF::dotProduct(offset, offset);
            if (fDistance < fBest) {
                fBest = fDistance;
                best = point;
                if (pName)
                    *pName = strName;
            }
        }
    };
    // Marks first: on a mark and its line alike, the mark is what was meant.
    for (const SSeriesPlan& series : m_plan.series)
        if (series.eKind == SSeriesPlan::kScatter)
            consider(series.strName, series.points);
    for (const SThinned& thinned : m_thinned)
        consider(thinned.pSeries->name(), thinned.pSeries->points());
    return best;
}

QString CChartView::ReadingAt(const QPointF& pixel) const {
    if (!chart()->plotArea().contains(mapToScene(pixel.toPoint())))
        return QString();
    const QRectF range = VisibleRange();
    QString strName;
    const std::optional<QPointF> nearest = NearestPoint(pixel, &strName);
    const QPointF value = nearest ? *nearest : ValueAtPixel(pixel);
    const QString strValues = QStringLiteral("%1 %2, %3 %4")
                                  .arg(m_plan.strXTitle, Number(value.x(), range.width()),
                                       m_plan.strYTitle, Number(value.y(), range.height()));
    return nearest ? strName + QStringLiteral(": ") + strValues : strValues;
}

void CChartView::ShowReading(const QString& strReading) {
    if (strReading == m_strReading)
        return;
    m_strReading = strReading;
    m_pReadingText->setText(strReading);
    m_pReadingBack->setVisible(!strReading.isEmpty());
    if (!strReading.isEmpty()) {
        const QRectF text = m_pReadingText->boundingRect();
        const QRectF plot = chart()->plotArea();
        m_pReadingBack->setRect(QRectF(0, 0, text.width() + 8, text.height() + 4));
        m_pReadingBack->setPos(plot.left() + 4, plot.top() + 4);
        m_pReadingText->setPos(4, 2);
    }
    emit ReadingChanged(strReading);
}

void CChartView::leaveEvent(QEvent* pEvent) {
    ShowReading(QString());
    QChartView::leaveEvent(pEvent);
}

void CChartView::SetFonts(double fTitle, double fAxisTitles, double fLabels) {
    QFont title = chart()->titleFont();
    title.setPointSizeF(fTitle);
    chart()->setTitleFont(title);
    chart()->setMargins(QMargins(1, 1, 1, 1));
    for (QValueAxis* pAxis : {m_pAxisX, m_pAxisY}) {
        QFont labels = pAxis->labelsFont();
        labels.setPointSizeF(fLabels);
        pAxis->setLabelsFont(labels);
        QFont axisTitle = pAxis->titleFont();
        axisTitle.setPointSizeF(fAxisTitles);
        pAxis->setTitleFont(axisTitle);
    }
}

void CChartView::RenderTo(QPainter& painter, const QRectF& target) {
    const QRectF sceneRect(QPointF(0, 0), target.size());
    chart()->resize(target.size());
    if (QGraphicsLayout* pLayout = chart()->layout())
        pLayout->activate();
    scene()->setSceneRect(sceneRect);
    ShowReading(QString());
    ResetZoom();
    scene()->render(&painter, target, sceneRect);
}

int CChartView::DrawnPointCount() const {
    int nCount = 0;
    for (const SThinned& thinned : m_thinned)
        nCount += static_cast<int>(thinned.pSeries->count());
    return nCount;
}

void CChartView::wheelEvent(QWheelEvent* pEvent) {
    const double fSteps = pEvent->angleDelta().y() / 120.0;
    if (fSteps == 0)
        return;
    ZoomAround(std::pow(g_fZoomStep, fSteps), ValueAtPixel(pEvent->position()));
    pEvent->accept();
}

void CChartView::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return QChartView::mousePressEvent(pEvent);
    m_bDragging = true;
    m_lastDrag = pEvent->position().toPoint();
    m_pressedAt = m_lastDrag;
    setCursor(Qt::ClosedHandCursor);
    pEvent->accept();
}

void CChartView::mouseMoveEvent(QMouseEvent* pEvent) {
    if (!m_bDragging) {
        ShowReading(ReadingAt(pEvent->position()));
        return QChartView::mouseMoveEvent(pEvent);
    }
    const QPoint now = pEvent->position().toPoint();
    const QPoint delta = m_lastDrag - now;
    m_lastDrag = now;
    PanPixels(delta.x(), delta.y());
    pEvent->accept();
}

void CChartView::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (!m_bDragging || pEvent->button() != Qt::LeftButton)
        return QChartView::mouseReleaseEvent(pEvent);
    m_bDragging = false;
    unsetCursor();
    pEvent->accept();
    // A click, not a drag: the point under the pointer, if there is one.
    if ((pEvent->position().toPoint() - m_pressedAt).manhattanLength() < 4) {
        QString strName;
        if (const std::optional<QPointF> point = NearestPoint(pEvent->position(), &strName))
            emit PointClicked(strName, *point);
    }
}

void CChartView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    ResetZoom();
    pEvent->accept();
}

void CChartView::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
        case Qt::Key_Left:
            PanPixels(-g_fKeyPanPixels, 0);
            break;
        case Qt::Key_Right:
            PanPixels(g_fKeyPanPixels, 0);
            break;
        case Qt::Key_Up:
            PanPixels(0, -g_fKeyPanPixels);
            break;
        case Qt::Key_Down:
            PanPixels(0, g_fKeyPanPixels);
            break;
        case Qt::Key_Plus:
            ZoomIn();
            break;
        case Qt::Key_Minus:
            ZoomOut();
            break;
        default:
            return QChartView::keyPressEvent(pEvent);
    }
    pEvent->accept();
}

void CChartView::resizeEvent(QResizeEvent* pEvent) {
    QChartView::resizeEvent(pEvent);
    Rethin();
}
