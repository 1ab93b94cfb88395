// Turns a signature, and optionally a baseline to overlay, into the plots the viewer shows.
#pragma once

#include <functional>
#include <vector>

#include "viewer/CPressureUnit.h"
#include "viewer/SChartPlan.h"
#include "viewer/SSignatureDocument.h"

class CChartBuilder {
public:
    static std::vector<SChartPlan> Build(const SSignatureDocument& doc,
                                         const SSignatureDocument* pBaseline,
                                         CPressureUnit::EUnit eUnit = CPressureUnit::kPsi);
    // The same plots, each built only when asked, so a report holds one at a time. The
    // documents must outlive the calls.
    static std::vector<std::function<SChartPlan()>> Plans(const SSignatureDocument& doc,
                                                          const SSignatureDocument* pBaseline,
                                                          CPressureUnit::EUnit eUnit);

    static SChartPlan PressureAgainstTravel(const SSignatureDocument& doc,
                                            const SSignatureDocument* pBaseline,
                                            CPressureUnit::EUnit eUnit = CPressureUnit::kPsi);
    static SChartPlan TravelAgainstCommand(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline);
    static SChartPlan CommandAndTravelAgainstTime(const SSignatureDocument& doc,
                                                  const SSignatureDocument* pBaseline);
    static SChartPlan PressuresAgainstTime(const SSignatureDocument& doc,
                                           const SSignatureDocument* pBaseline,
                                           CPressureUnit::EUnit eUnit = CPressureUnit::kPsi);
    // One step close up, for the report: command and travel from just before the change until
    // the travel has settled, with dead time, T63, T86, the settling time and the band marked.
    static SChartPlan StepDetail(const SSignatureDocument& doc, int nStep);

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
    // Pressures are built in psi and shown in the unit chosen.
    static void ShowPressuresIn(SChartPlan& plan, CPressureUnit::EUnit eUnit);
};
