// A plot's legend laid out in rows that wrap to the width given, so no entry is ever cut short:
// the window's legend under each plot and the report's draw it the same way.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "viewer/SChartPlan.h"

class QPainter;

class CChartLegend {
public:
    struct SEntry {
        QString strText;
        QColor color;
        SSeriesPlan::EKind eKind = SSeriesPlan::kLine;
        bool bDashed = false;
    };

    explicit CChartLegend(const SChartPlan& plan);

    const std::vector<SEntry>& Entries() const { return m_entries; }
    // The entries as one sentence, for the accessible description.
    QString Text() const;

    // The height the entries take in rows no wider than fWidth.
    double HeightFor(double fWidth, const QFont& font) const;
    // Draws the entries into the area, wrapping as HeightFor does.
    void Paint(QPainter& painter, const QRectF& area, const QFont& font) const;

private:
    // Each entry's place for that width; the last rectangle's bottom is the height.
    std::vector<QRectF> Layout(double fWidth, const QFont& font) const;
    static void PaintSwatch(QPainter& painter, const QRectF& swatch, const SEntry& entry);

    std::vector<SEntry> m_entries;
};
