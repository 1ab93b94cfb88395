#include "viewer/CTrendBuilder.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {
const QColor g_lineColours[] = {QColor(0x1f, 0x6f, 0xb4), QColor(0xd9, 0x48, 0x0f),
                                QColor(0x2b, 0x8a, 0x3e), QColor(0x86, 0x2e, 0x9c)};
const QColor g_colorMaintenance(0x9a, 0x5b, 0x00);
const QColor g_colorOutOfSpecification(0xb3, 0x26, 0x1e);
}  // namespace

std::optional<double> CTrendBuilder::YearOf(const QString& strDate) {
    const QDate date = QDate::fromString(strDate, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.year() + (date.dayOfYear() - 1) / static_cast<double>(date.daysInYear());
}

SChartPlan CTrendBuilder::Trend(const QString& strKey, const QString& strTitle,
                                const QString& strYTitle, const std::vector<STrendLine>& lines,
                                const SLimit& limit) {
    SChartPlan plan;
    plan.strKey = strKey;
    plan.strTitle = strTitle;
    plan.strXTitle = QStringLiteral("Date (year)");
    plan.strYTitle = strYTitle;
    double fLeft = std::numeric_limits<double>::infinity();
    double fRight = -fLeft;
    double fBottom = fLeft;
    double fTop = -fLeft;
    std::size_t nColour = 0;
    for (const STrendLine& line : lines) {
        SSeriesPlan series;
        series.strName = line.strName;
        series.color = g_lineColours[nColour++ % std::size(g_lineColours)];
        for (const STrendValue& value : line.values)
            if (const std::optional<double> year = YearOf(value.strDate)) {
                series.points.append(QPointF(*year, value.fValue));
                fLeft = std::min(fLeft, *year);
                fRight = std::max(fRight, *year);
                fBottom = std::min(fBottom, value.fValue);
                fTop = std::max(fTop, value.fValue);
            }
        if (series.points.isEmpty())
            continue;
        // The line joins the signatures; a dot on each is what a click opens.
        SSeriesPlan dots = series;
        dots.eKind = SSeriesPlan::kScatter;
        dots.bInLegend = false;
        plan.series.push_back(std::move(series));
        plan.series.push_back(std::move(dots));
    }
    if (fLeft > fRight) {
        fLeft = QDate::currentDate().year();
        fRight = fLeft + 1;
        fBottom = 0;
        fTop = 1;
    }
    // A single date still gets a year's width.
    const double fPadX = std::max((fRight - fLeft) * 0.05, 0.25);
    fLeft -= fPadX;
    fRight += fPadX;
    auto addLimit = [&](const char* pszName, const std::optional<double>& value,
                        const QColor& color) {
        if (!value)
            return;
        SSeriesPlan series;
        series.strName = QString::fromLatin1(pszName);
        series.color = color;
        series.bDashed = true;
        series.points = {QPointF(fLeft, *value), QPointF(fRight, *value)};
        plan.series.push_back(std::move(series));
        fBottom = std::min(fBottom, *value);
        fTop = std::max(fTop, *value);
    };
    addLimit("Maintenance limit", limit.fMaintenance, g_colorMaintenance);
    addLimit("Out-of-specification limit", limit.fOutOfSpecification, g_colorOutOfSpecification);
    const double fPadY = std::max((fTop - fBottom) * 0.1, 0.05 * std::max(1.0, std::abs(fTop)));
    plan.home = QRectF(QPointF(fLeft, fBottom - fPadY), QPointF(fRight, fTop + fPadY));
    return plan;
}
