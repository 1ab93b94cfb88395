// One signature file as the viewer shows it: the samples, the marks the plots draw and the
// analysis' figures. CSignatureLoader fills it; the plots work on plain data, the panel and the
// report loop over the figures' catalogue.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/SFigureList.h"

struct SStepMark {
    double fStartS = 0;  // when the command changed
    double fFromPercent = 0;
    double fToPercent = 0;
    double fTravelToPercent = 0;    // where the travel ended up
    double fSettleBandPercent = 0;  // settled: within this of the final travel
    std::optional<double> fDeadTimeS;
    std::optional<double> fT63S;
    std::optional<double> fT86S;
    std::optional<double> fSettlingTimeS;
};

struct SRampMarks {
    // Travel range the ramp figures are formed on.
    double fLowPercent = 5;
    double fHighPercent = 95;
    // Mid line between the strokes, read at 0 and 100 % travel.
    std::optional<double> fBenchLowPsi;
    std::optional<double> fBenchHighPsi;
    std::optional<double> fFrictionPsi;  // mean, half the stroke difference
    // The two strokes on the common travel grid: the band between them is twice the friction.
    QList<QPointF> opening;
    QList<QPointF> closing;
    std::optional<QPointF> seat;  // travel, net pressure
};

// What the history's record of a signature says beyond its file; nId 0 for a file opened from
// disk.
struct SHistoryNote {
    long long nId = 0;
    QString strAs;  // "as-found", "as-left" or empty
    QString strTechnician;
    QString strWorkOrder;
    QString strNote;
};

struct SSignatureDocument {
    QString strPath;
    QString strName;  // the file name without its folder and extension: tabs and lists
    QString strTag;   // the valve's tag: the name without a round's date and time
    QString strDate;  // the header's date as yyyy-mm-dd (as found when it is not a date)
    bool bRamp = false;
    bool bPressure = false;
    double fSampleTimeS = 0;
    QStringList warnings;  // the reader's, e.g. a file cut short
    QStringList notes;     // why a figure could not be formed, as every front end words it

    std::vector<double> time;
    std::vector<double> command;
    std::vector<double> position;
    std::vector<double> top;  // empty without pressures
    std::vector<double> bottom;
    // Per sample of a ramp, as the analysis counts it: +1 opening stroke, -1 closing, 0 held.
    std::vector<signed char> stroke;

    SRampMarks ramp;
    std::vector<SStepMark> steps;
    SFigureList figures;  // the analysis' catalogue of figures for this file
    SHistoryNote history;

    int SampleCount() const { return static_cast<int>(time.size()); }
    QString TypeName() const { return bRamp ? QStringLiteral("Ramp") : QStringLiteral("Step"); }
    // By its path ("friction_psi", "step2.t63_s"); nullptr when the file has no such figure.
    const SFigure* FindFigure(const QString& strKey) const;
};
