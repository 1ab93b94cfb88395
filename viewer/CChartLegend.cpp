#include "viewer/CChartLegend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double g_fSwatchWidth = 18;
constexpr double g_fSwatchGap = 4;
constexpr double g_fEntryGap = 12;
}  // namespace

CChartLegend::CChartLegend(const SChartPlan& plan) {
    for (const SSeriesPlan& series : plan.series) {
        if (!series.bInLegend)
            continue;
        m_entries.push_back({series.strLegend.isEmpty() ? series.strName : series.strLegend,
                             series.color, series.eKind, series.bDashed});
    }
}

QString CChartLegend::Text() const {
    QStringList texts;
    for (const SEntry& entry : m_entries)
        texts << entry.strText;
    return QStringLiteral("Legend: %1").arg(texts.join(QStringLiteral(", ")));
}

std::vector<QRectF> CChartLegend::Layout(double fWidth, const QFont& font) const {
    const QFontMetricsF metrics(font);
    const double fRowHeight = metrics.height() + 2;
    std::vector<QRectF> places;
    double fX = 0;
    double fY = 0;
    for (const SEntry& entry : m_entries) {
        const double fEntryWidth =
            g_fSwatchWidth + g_fSwatchGap + metrics.horizontalAdvance(entry.strText);
        // An entry wider than the row still gets a row of its own, never an ellipsis.
        if (fX > 0 && fX + fEntryWidth > fWidth) {
            fX = 0;
            fY += fRowHeight;
        }
        places.emplace_back(fX, fY, fEntryWidth, fRowHeight);
        fX += fEntryWidth + g_fEntryGap;
    }
    return places;
}

double CChartLegend::HeightFor(double fWidth, const QFont& font) const {
    const std::vector<QRectF> places = Layout(fWidth, font);
    return places.empty() ? 0 : places.back().bottom();
}

void CChartLegend::Paint(QPainter& painter, const QRectF& area, const QFont& font) const {
    const std::vector<QRectF> places = Layout(area.width(), font);
    // Each row centred, as the chart's own legend was.
    std::vector<double> rowShift(places.size(), 0);
    for (std::size_t nFirst = 0; nFirst < places.size();) {
        std::size_t nEnd = nFirst;
        while (nEnd < places.size() && places[nEnd].top() == places[nFirst].top())
            ++nEnd;
        const double fShift = std::max(0.0, (area.width() - places[nEnd - 1].right()) / 2);
        std::fill(rowShift.begin() + static_cast<std::ptrdiff_t>(nFirst),
                  rowShift.begin() + static_cast<std::ptrdiff_t>(nEnd), fShift);
        nFirst = nEnd;
    }
    painter.save();
    painter.setFont(font);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRectF place = places[i].translated(area.left() + rowShift[i], area.top());
        const QRectF swatch(place.left(), place.top(), g_fSwatchWidth, place.height());
        PaintSwatch(painter, swatch, m_entries[i]);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(swatch.right() + g_fSwatchGap, place.top(),
                                place.width() - g_fSwatchWidth - g_fSwatchGap, place.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_entries[i].strText);
    }
    painter.restore();
}

void CChartLegend::PaintSwatch(QPainter& painter, const QRectF& swatch, const SEntry& entry) {
    const QPointF centre = swatch.center();
    painter.setRenderHint(QPainter::Antialiasing);
    if (entry.eKind == SSeriesPlan::kBand) {
        painter.setPen(QPen(entry.color.darker(150), 0.8));
        QColor fill = entry.color;
        fill.setAlpha(std::max(fill.alpha(), 90));
        painter.setBrush(fill);
        painter.drawRect(QRectF(swatch.left() + 2, centre.y() - 4, swatch.width() - 4, 8));
    } else if (entry.eKind == SSeriesPlan::kScatter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.color);
        painter.drawEllipse(centre, 4, 4);
    } else {
        QPen pen(entry.color, 2);
        if (entry.bDashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(swatch.left() + 1, centre.y()),
                         QPointF(swatch.right() - 1, centre.y()));
    }
    painter.setBrush(Qt::NoBrush);
}
