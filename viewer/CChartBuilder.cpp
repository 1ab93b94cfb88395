#include "viewer/CChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QColor g_colorOpening(0x1f, 0x6f, 0xb4);
const QColor g_colorClosing(0xd9, 0x48, 0x0f);
const QColor g_colorOpeningBase(0x8a, 0xb8, 0xe0);
const QColor g_colorClosingBase(0xf0, 0xa8, 0x82);
const QColor g_colorCommand(0x44, 0x44, 0x44);
const QColor g_colorCommandBase(0xa0, 0xa0, 0xa0);
const QColor g_colorTop(0xc9, 0x2a, 0x2a);
const QColor g_colorTopBase(0xe8, 0x9a, 0x9a);
const QColor g_colorBottom(0x2b, 0x8a, 0x3e);
const QColor g_colorBottomBase(0x96, 0xcc, 0xa0);
const QColor g_colorBand(0x2b, 0x8a, 0x3e, 0x40);
const QColor g_colorMidLine(0x21, 0x25, 0x29);
const QColor g_colorDeadTime(0x2b, 0x8a, 0x3e);
const QColor g_colorT63(0x86, 0x2e, 0x9c);
const QColor g_colorT86(0xc2, 0x7c, 0x0e);
const QColor g_colorSettled(0x21, 0x25, 0x29);

QString Suffixed(const QString& strName, bool bBaseline) {
    return bBaseline ? strName + QStringLiteral(", baseline") : strName;
}

SSeriesPlan Line(const QString& strName, QList<QPointF> points, const QColor& color, bool bDashed) {
    SSeriesPlan series;
    series.strName = strName;
    series.points = std::move(points);
    series.color = color;
    series.bDashed = bDashed;
    return series;
}

SSeriesPlan Marks(const QString& strName, QList<QPointF> points, const QColor& color) {
    SSeriesPlan series = Line(strName, std::move(points), color, false);
    series.eKind = SSeriesPlan::kScatter;
    return series;
}
}  // namespace

std::vector<SChartPlan> CChartBuilder::Build(const SSignatureDocument& doc,
                                             const SSignatureDocument* pBaseline,
                                             CPressureUnit::EUnit eUnit) {
    std::vector<SChartPlan> charts;
    for (const std::function<SChartPlan()>& plan : Plans(doc, pBaseline, eUnit))
        charts.push_back(plan());
    return charts;
}

std::vector<std::function<SChartPlan()>> CChartBuilder::Plans(const SSignatureDocument& doc,
                                                              const SSignatureDocument* pBaseline,
                                                              CPressureUnit::EUnit eUnit) {
    // A baseline of the other kind of test has no strokes or steps to lay beside these.
    if (pBaseline && pBaseline->bRamp != doc.bRamp)
        pBaseline = nullptr;
    const SSignatureDocument* pDoc = &doc;
    std::vector<std::function<SChartPlan()>> plans;
    if (doc.bRamp && doc.bPressure)
        plans.emplace_back([=]() { return PressureAgainstTravel(*pDoc, pBaseline, eUnit); });
    if (doc.bRamp)
        plans.emplace_back([=]() { return TravelAgainstCommand(*pDoc, pBaseline); });
    plans.emplace_back([=]() { return CommandAndTravelAgainstTime(*pDoc, pBaseline); });
    if (doc.bPressure)
        plans.emplace_back([=]() { return PressuresAgainstTime(*pDoc, pBaseline, eUnit); });
    return plans;
}

SChartPlan CChartBuilder::PressureAgainstTravel(const SSignatureDocument& doc,
                                                const SSignatureDocument* pBaseline,
                                                CPressureUnit::EUnit eUnit) {
    SChartPlan plan;
    plan.strKey = QStringLiteral("pressure-travel");
    plan.strTitle = QStringLiteral("Net pressure against travel");
    plan.strXTitle = QStringLiteral("Travel (%)");
    plan.strYTitle = QStringLiteral("Top - bottom (psi)");
    AddMidLineAndBand(plan, doc);
    if (pBaseline && pBaseline->bPressure)
        AddStrokes(plan, *pBaseline, pBaseline->position, NetPressure(*pBaseline), true);
    AddStrokes(plan, doc, doc.position, NetPressure(doc), false);
    if (doc.ramp.seat)
        plan.series.push_back(Marks(QStringLiteral("Seat contact"), {*doc.ramp.seat}, Qt::black));
    ShowPressuresIn(plan, eUnit);
    return plan;
}

SChartPlan CChartBuilder::TravelAgainstCommand(const SSignatureDocument& doc,
                                               const SSignatureDocument* pBaseline) {
    SChartPlan plan;
    plan.strKey = QStringLiteral("travel-command");
    plan.strTitle = QStringLiteral("Travel against command");
    plan.strXTitle = QStringLiteral("Command (%)");
    plan.strYTitle = QStringLiteral("Travel (%)");
    if (pBaseline)
        AddStrokes(plan, *pBaseline, pBaseline->command, pBaseline->position, true);
    AddStrokes(plan, doc, doc.command, doc.position, false);
    plan.home = Bounds(plan);
    return plan;
}

SChartPlan CChartBuilder::CommandAndTravelAgainstTime(const SSignatureDocument& doc,
                                                      const SSignatureDocument* pBaseline) {
    SChartPlan plan;
    plan.strKey = QStringLiteral("command-travel-time");
    plan.strTitle = QStringLiteral("Command and travel against time");
    plan.strXTitle = QStringLiteral("Time (s)");
    plan.strYTitle = QStringLiteral("%");
    if (pBaseline) {
        plan.series.push_back(Line(Suffixed(QStringLiteral("Command"), true),
                                   Zip(pBaseline->time, pBaseline->command), g_colorCommandBase,
                                   true));
        plan.series.push_back(Line(Suffixed(QStringLiteral("Travel"), true),
                                   Zip(pBaseline->time, pBaseline->position), g_colorOpeningBase,
                                   true));
    }
    plan.series.push_back(
        Line(QStringLiteral("Command"), Zip(doc.time, doc.command), g_colorCommand, false));
    plan.series.push_back(
        Line(QStringLiteral("Travel"), Zip(doc.time, doc.position), g_colorOpening, false));
    AddStepMarks(plan, doc);
    plan.home = Bounds(plan);
    return plan;
}

SChartPlan CChartBuilder::PressuresAgainstTime(const SSignatureDocument& doc,
                                               const SSignatureDocument* pBaseline,
                                               CPressureUnit::EUnit eUnit) {
    SChartPlan plan;
    plan.strKey = QStringLiteral("pressures-time");
    plan.strTitle = QStringLiteral("Pressures against time");
    plan.strXTitle = QStringLiteral("Time (s)");
    plan.strYTitle = QStringLiteral("Pressure (psi)");
    if (pBaseline && pBaseline->bPressure) {
        plan.series.push_back(Line(Suffixed(QStringLiteral("Top"), true),
                                   Zip(pBaseline->time, pBaseline->top), g_colorTopBase, true));
        plan.series.push_back(Line(Suffixed(QStringLiteral("Bottom"), true),
                                   Zip(pBaseline->time, pBaseline->bottom), g_colorBottomBase,
                                   true));
    }
    plan.series.push_back(Line(QStringLiteral("Top"), Zip(doc.time, doc.top), g_colorTop, false));
    plan.series.push_back(
        Line(QStringLiteral("Bottom"), Zip(doc.time, doc.bottom), g_colorBottom, false));
    ShowPressuresIn(plan, eUnit);
    return plan;
}

void CChartBuilder::ShowPressuresIn(SChartPlan& plan, CPressureUnit::EUnit eUnit) {
    const QString strPsi = QStringLiteral("(psi)");
    plan.strYTitle.replace(strPsi, QStringLiteral("(%1)").arg(CPressureUnit::Name(eUnit)));
    const double fFactor = CPressureUnit::PerPsi(eUnit);
    if (fFactor != 1)
        for (SSeriesPlan& series : plan.series)
            for (QList<QPointF>* pPoints : {&series.points, &series.lower})
                for (QPointF& point : *pPoints)
                    point.setY(point.y() * fFactor);
    plan.home = Bounds(plan);
}

SChartPlan CChartBuilder::StepDetail(const SSignatureDocument& doc, int nStep) {
    const SStepMark& step = doc.steps.at(static_cast<std::size_t>(nStep));
    const std::size_t nNext = static_cast<std::size_t>(nStep) + 1;
    const double fLast = doc.time.empty() ? step.fStartS : doc.time.back();
    // Up to the sample before the next change, so the close-up shows this step alone.
    double fEnd =
        nNext < doc.steps.size() ? doc.steps[nNext].fStartS - 0.5 * doc.fSampleTimeS : fLast;
    // Up to twice the settling time (or four times T86) when the step held longer than that.
    const std::optional<double> reach = step.fSettlingTimeS && *step.fSettlingTimeS > 0
                                            ? std::optional<double>(2 * *step.fSettlingTimeS)
                                        : step.fT86S ? std::optional<double>(4 * *step.fT86S)
                                                     : std::nullopt;
    if (reach)
        fEnd = std::min(fEnd, step.fStartS + std::max(*reach, 10 * doc.fSampleTimeS));
    const double fBegin = step.fStartS - std::max(0.15 * (fEnd - step.fStartS), doc.fSampleTimeS);
    const auto first = std::lower_bound(doc.time.begin(), doc.time.end(), fBegin);
    const auto last = std::upper_bound(first, doc.time.end(), fEnd);
    const std::size_t nFrom = static_cast<std::size_t>(first - doc.time.begin());
    const std::size_t nUntil = static_cast<std::size_t>(last - doc.time.begin());
    QList<QPointF> command;
    QList<QPointF> travel;
    for (std::size_t i = nFrom; i < nUntil && i < doc.position.size(); ++i) {
        command.append(QPointF(doc.time[i], doc.command[i]));
        travel.append(QPointF(doc.time[i], doc.position[i]));
    }

    SChartPlan plan;
    plan.strKey = QStringLiteral("step%1-detail").arg(nStep + 1);
    plan.strTitle = QStringLiteral("Step %1").arg(nStep + 1);
    plan.strXTitle = QStringLiteral("Time (s)");
    plan.strYTitle = QStringLiteral("%");
    SSeriesPlan band;
    band.eKind = SSeriesPlan::kBand;
    band.strName = QStringLiteral("Settling band");
    band.color = g_colorBand;
    for (double fTime : {step.fStartS, fEnd}) {
        band.points.append(QPointF(fTime, step.fTravelToPercent + step.fSettleBandPercent));
        band.lower.append(QPointF(fTime, step.fTravelToPercent - step.fSettleBandPercent));
    }
    plan.series.push_back(std::move(band));
    plan.series.push_back(Line(QStringLiteral("Command"), command, g_colorCommand, true));
    plan.series.push_back(Line(QStringLiteral("Travel"), travel, g_colorOpening, false));
    auto mark = [&](const char* pszName, const std::optional<double>& time, const QColor& color) {
        if (time)
            plan.series.push_back(Marks(
                QString::fromLatin1(pszName),
                {QPointF(step.fStartS + *time, PositionAt(doc, step.fStartS + *time))}, color));
    };
    mark("Dead time", step.fDeadTimeS, g_colorDeadTime);
    mark("T63", step.fT63S, g_colorT63);
    mark("T86", step.fT86S, g_colorT86);
    mark("Settled", step.fSettlingTimeS, g_colorSettled);
    // The step's own time span, not the room a long plot keeps around its data.
    plan.home = Bounds(plan);
    plan.home.setLeft(fBegin);
    plan.home.setRight(std::max(fEnd, fBegin + doc.fSampleTimeS));
    return plan;
}

void CChartBuilder::AddStrokes(SChartPlan& plan, const SSignatureDocument& doc,
                               const std::vector<double>& x, const std::vector<double>& y,
                               bool bBaseline) {
    const std::size_t nCount = std::min(x.size(), y.size());
    const bool bSplit =
        std::any_of(doc.stroke.begin(), doc.stroke.end(), [](signed char n) { return n != 0; });
    if (doc.stroke.size() != nCount || !bSplit) {
        // Without a split into strokes the signature is one line.
        plan.series.push_back(Line(Suffixed(QStringLiteral("Signature"), bBaseline), Zip(x, y),
                                   bBaseline ? g_colorOpeningBase : g_colorOpening, bBaseline));
        return;
    }
    // One line per run of samples of the same stroke, so a line never jumps across a reversal;
    // the legend names each stroke once.
    bool bOpeningNamed = false;
    bool bClosingNamed = false;
    std::size_t i = 0;
    while (i < nCount) {
        const signed char nStroke = doc.stroke[i];
        std::size_t nEnd = i;
        while (nEnd < nCount && doc.stroke[nEnd] == nStroke)
            ++nEnd;
        if (nStroke != 0) {
            const bool bOpening = nStroke > 0;
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(nEnd - i));
            for (std::size_t k = i; k < nEnd; ++k)
                points.append(QPointF(x[k], y[k]));
            const QColor color = bOpening ? (bBaseline ? g_colorOpeningBase : g_colorOpening)
                                          : (bBaseline ? g_colorClosingBase : g_colorClosing);
            SSeriesPlan series =
                Line(Suffixed(bOpening ? QStringLiteral("Opening") : QStringLiteral("Closing"),
                              bBaseline),
                     std::move(points), color, bBaseline);
            // A baseline's two strokes share one legend entry: its dashes say which is which.
            bool& bNamed = bOpening || bBaseline ? bOpeningNamed : bClosingNamed;
            series.bInLegend = !bNamed;
            bNamed = true;
            if (bBaseline)
                series.strLegend = QStringLiteral("Baseline");
            plan.series.push_back(std::move(series));
        }
        i = nEnd;
    }
}

void CChartBuilder::AddMidLineAndBand(SChartPlan& plan, const SSignatureDocument& doc) {
    const SRampMarks& marks = doc.ramp;
    if (!marks.fBenchLowPsi || !marks.fBenchHighPsi)
        return;
    const double fLow = *marks.fBenchLowPsi;
    const double fSlope = (*marks.fBenchHighPsi - fLow) / 100.0;
    auto mid = [&](double fTravel) { return fLow + fSlope * fTravel; };
    SSeriesPlan band;
    band.eKind = SSeriesPlan::kBand;
    band.strName = QStringLiteral("Friction band");
    band.strLegend = QStringLiteral("Friction");
    band.color = g_colorBand;
    if (!marks.opening.isEmpty() && marks.opening.size() == marks.closing.size()) {
        // Between the strokes where the figures were formed.
        band.points = marks.opening;
        band.lower = marks.closing;
    } else if (marks.fFrictionPsi) {
        // Only the mean is known: the mid line plus and minus it.
        for (double fTravel : {marks.fLowPercent, marks.fHighPercent}) {
            band.points.append(QPointF(fTravel, mid(fTravel) + *marks.fFrictionPsi));
            band.lower.append(QPointF(fTravel, mid(fTravel) - *marks.fFrictionPsi));
        }
    }
    if (!band.points.isEmpty())
        plan.series.push_back(std::move(band));
    SSeriesPlan line = Line(QStringLiteral("Bench set line"), {{0, mid(0)}, {100, mid(100)}},
                            g_colorMidLine, true);
    line.fWidth = 1;
    line.strLegend = QStringLiteral("Bench set");
    plan.series.push_back(std::move(line));
    SSeriesPlan ends =
        Marks(QStringLiteral("Bench set"), {{0, mid(0)}, {100, mid(100)}}, g_colorMidLine);
    ends.bInLegend = false;  // the line's own entry says what the two dots are
    plan.series.push_back(std::move(ends));
}

void CChartBuilder::AddStepMarks(SChartPlan& plan, const SSignatureDocument& doc) {
    QList<QPointF> deadTimes;
    QList<QPointF> t63s;
    for (const SStepMark& step : doc.steps) {
        if (step.fDeadTimeS) {
            const double fTime = step.fStartS + *step.fDeadTimeS;
            deadTimes.append(QPointF(fTime, PositionAt(doc, fTime)));
        }
        if (step.fT63S) {
            const double fTime = step.fStartS + *step.fT63S;
            t63s.append(QPointF(fTime, PositionAt(doc, fTime)));
        }
    }
    if (!deadTimes.isEmpty())
        plan.series.push_back(Marks(QStringLiteral("Dead time"), deadTimes, g_colorDeadTime));
    if (!t63s.isEmpty())
        plan.series.push_back(Marks(QStringLiteral("T63"), t63s, g_colorT63));
}

QList<QPointF> CChartBuilder::Zip(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t nCount = std::min(x.size(), y.size());
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(nCount));
    for (std::size_t i = 0; i < nCount; ++i)
        points.append(QPointF(x[i], y[i]));
    return points;
}

std::vector<double> CChartBuilder::NetPressure(const SSignatureDocument& doc) {
    std::vector<double> net(std::min(doc.top.size(), doc.bottom.size()));
    for (std::size_t i = 0; i < net.size(); ++i)
        net[i] = doc.top[i] - doc.bottom[i];
    return net;
}

double CChartBuilder::PositionAt(const SSignatureDocument& doc, double fTimeS) {
    // Straight-line reading between the two samples around the time; times rise with the index.
    const auto it = std::lower_bound(doc.time.begin(), doc.time.end(), fTimeS);
    if (it == doc.time.end())
        return doc.position.empty() ? 0 : doc.position.back();
    const std::size_t i = static_cast<std::size_t>(it - doc.time.begin());
    if (i == 0 || *it == fTimeS)
        return doc.position[i];
    const double fShare = (fTimeS - doc.time[i - 1]) / (doc.time[i] - doc.time[i - 1]);
    return doc.position[i - 1] + fShare * (doc.position[i] - doc.position[i - 1]);
}

QRectF CChartBuilder::Bounds(const SChartPlan& plan) {
    double fLeft = std::numeric_limits<double>::infinity();
    double fRight = -fLeft;
    double fBottom = fLeft;
    double fTop = -fLeft;
    auto take = [&](const QList<QPointF>& points) {
        for (const QPointF& point : points) {
            if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
                continue;
            fLeft = std::min(fLeft, point.x());
            fRight = std::max(fRight, point.x());
            fBottom = std::min(fBottom, point.y());
            fTop = std::max(fTop, point.y());
        }
    };
    for (const SSeriesPlan& series : plan.series) {
        take(series.points);
        take(series.lower);
    }
    if (fLeft > fRight)
        return QRectF(0, 0, 1, 1);
    // A little room around the data; a flat line still gets a visible range.
    const double fPadX = std::max((fRight - fLeft) * 0.02, 0.5);
    const double fPadY = std::max((fTop - fBottom) * 0.05, 0.5);
    return QRectF(QPointF(fLeft - fPadX, fBottom - fPadY), QPointF(fRight + fPadX, fTop + fPadY));
}
