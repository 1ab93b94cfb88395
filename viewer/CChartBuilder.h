// Turns a signature, and optionally a baseline to overlay, into the plots the viewer shows.
#pragma once

#include <vector>

#include "viewer/SChartPlan.h"
#include "viewer/SSignatureDocument.h"

class CChartBuilder {
public:
    static std::vector<SChartPlan> Build(const SSignatureDocument& doc,
                                         const SSignatureDocument* pBaseline);

    static SChartPlan PressureAgainstTravel(const SSignatureDocument& doc,
                                            const SSignatureDocument* pBaseline);
    static SChartPlan TravelAgainstCommand(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline);
    static SChartPlan CommandAndTravelAgainstTime(const SSignatureDocument& doc,
                                                  const SSignatureDocument* pBaseline);
    static SChartPlan PressuresAgainstTime(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline);

private:
    static void AddStrokes(SChartPlan& plan, const SSignatureDocument& doc,
                           const std::vector<double>& x, const std::vector<double>& y,
                           bool bBaseline);
    static void AddMidLineAndBand(SChartPlan& plan, const SSignatureDocument& doc);
    static void AddStepMarks(SChartPlan& plan, const SSignatureDocument& doc);
    static QList<QPointF> Zip(const std::vector<double>& x, const std::vector<double>& y);
    static std::vector<double> NetPressure(const SSignatureDocument& doc);
    static double PositionAt(const SSignatureDocument& doc, double fTimeS);
    static QRectF Bounds(const SChartPlan& plan);
};
