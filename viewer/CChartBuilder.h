// Turns a signature, and optionally a baseline to overlay, into the plots the viewer shows.
#pragma once

#include <vector>

#include "viewer/SChartSpec.h"
#include "viewer/SSignatureDocument.h"

class CChartBuilder {
public:
    static std::vector<SChartSpec> Build(const SSignatureDocument& doc,
                                         const SSignatureDocument* pBaseline);

    static SChartSpec PressureAgainstTravel(const SSignatureDocument& doc,
                                            const SSignatureDocument* pBaseline);
    static SChartSpec TravelAgainstCommand(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline);
    static SChartSpec CommandAndTravelAgainstTime(const SSignatureDocument& doc,
                                                  const SSignatureDocument* pBaseline);
    static SChartSpec PressuresAgainstTime(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline);

private:
    static void AddStrokes(SChartSpec& spec, const SSignatureDocument& doc,
                           const std::vector<double>& x, const std::vector<double>& y,
                           bool bBaseline);
    static void AddMidLineAndBand(SChartSpec& spec, const SSignatureDocument& doc);
    static void AddStepMarks(SChartSpec& spec, const SSignatureDocument& doc);
    static QList<QPointF> Zip(const std::vector<double>& x, const std::vector<double>& y);
    static std::vector<double> NetPressure(const SSignatureDocument& doc);
    static double PositionAt(const SSignatureDocument& doc, double fTimeS);
    static QRectF Bounds(const SChartSpec& spec);
};
