#include "viewer/CSignatureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"
#include "analysis/CStepResponse.h"
#include "viewer/CSignatureNaming.h"

namespace {
QString Text(const std::string& str) {
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}

void Add(SSignatureDocument& doc, const QString& strKey, const QString& strName,
         const std::optional<double>& value, const QString& strUnit, int nDecimals,
         int nStep = -1) {
    doc.figures.push_back({strKey, strName, value, strUnit, nDecimals, nStep});
}
}  // namespace

std::shared_ptr<SSignatureDocument> CSignatureLoader::Load(const QString& strPath,
                                                           QString& strError,
                                                           const SActuator& actuator) {
    CSignatureReader reader;
    if (!reader.ReadFile(QFile::encodeName(strPath).toStdString())) {
        strError = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(strPath),
                                                Text(reader.Error().Text()));
        return nullptr;
    }
    return FromSignature(strPath, reader.Signature(), actuator);
}

std::shared_ptr<SSignatureDocument> CSignatureLoader::FromSignature(const QString& strPath,
                                                                    const SSignature& signature,
                                                                    const SActuator& actuator) {
    auto pDoc = std::make_shared<SSignatureDocument>();
    SSignatureDocument& doc = *pDoc;
    doc.strPath = strPath;
    doc.strName = QFileInfo(strPath).completeBaseName();
    doc.strTag = CSignatureNaming::TagOf(doc.strName);
    doc.strDate = CSignatureNaming::IsoDate(Text(signature.strDate));
    doc.bRamp = signature.bRamp;
    doc.bPressure = signature.bPressure;
    doc.fSampleTimeS = signature.fSampleTimeS;
    for (const SFileNote& warning : signature.warnings)
        doc.warnings << Text(warning.Text());
    TakeSamples(doc, signature);

    const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature, actuator);
    for (const std::string& strNote : analysis.notes)
        doc.notes << Text(strNote);
    TakeRamp(doc, analysis);
    TakeTravel(doc, analysis);
    TakeStep(doc, analysis);
    return pDoc;
}

void CSignatureLoader::TakeSamples(SSignatureDocument& doc, const SSignature& signature) {
    const std::size_t nRows = signature.rows.size();
    doc.time.reserve(nRows);
    doc.command.reserve(nRows);
    doc.position.reserve(nRows);
    for (const SFileRow& row : signature.rows) {
        doc.time.push_back(row.fTimeS);
        doc.command.push_back(row.fCommand);
        doc.position.push_back(row.fPosition);
    }
    if (!signature.bPressure)
        return;
    doc.top.reserve(nRows);
    doc.bottom.reserve(nRows);
    for (const SFileRow& row : signature.rows) {
        doc.top.push_back(row.fTopPsi);
        doc.bottom.push_back(row.fBottomPsi);
    }
}

void CSignatureLoader::TakeRamp(SSignatureDocument& doc, const SAnalysis& analysis) {
    if (!analysis.ramp)
        return;
    const SRampFigures& ramp = *analysis.ramp;
    SRampMarks& marks = doc.ramp;
    marks.fLowPercent = ramp.fRangeLowPercent;
    marks.fHighPercent = ramp.fRangeHighPercent;
    marks.fBenchLowPsi = ramp.fBenchSetLowPsi;
    marks.fBenchHighPsi = ramp.fBenchSetHighPsi;
    marks.fFrictionPsi = ramp.fFrictionPsi;
    for (std::size_t i = 0; i < ramp.grid.size(); ++i) {
        if (i >= ramp.opening.size() || i >= ramp.closing.size() || !ramp.opening[i] ||
            !ramp.closing[i])
            continue;
        marks.opening.append(QPointF(ramp.grid[i], *ramp.opening[i]));
        marks.closing.append(QPointF(ramp.grid[i], *ramp.closing[i]));
    }
    if (ramp.fSeatTravelPercent && ramp.fSeatPsi)
        marks.seat = QPointF(*ramp.fSeatTravelPercent, *ramp.fSeatPsi);

    Add(doc, "friction_psi", "Friction, mean", ramp.fFrictionPsi, "psi", 2);
    Add(doc, "friction_max_psi", "Friction, largest", ramp.fFrictionMaxPsi, "psi", 2);
    if (ramp.fFrictionLbf) {
        Add(doc, "friction_lbf", "Friction force, mean", ramp.fFrictionLbf, "lbf", 1);
        Add(doc, "friction_max_lbf", "Friction force, largest", ramp.fFrictionMaxLbf, "lbf", 1);
        Add(doc, "friction_n", "Friction force, mean", ramp.fFrictionN, "N", 0);
        Add(doc, "friction_max_n", "Friction force, largest", ramp.fFrictionMaxN, "N", 0);
    }
    Add(doc, "bench_set_low_psi", "Bench set, lower", ramp.fBenchSetLowPsi, "psi", 2);
    Add(doc, "bench_set_high_psi", "Bench set, upper", ramp.fBenchSetHighPsi, "psi", 2);
    Add(doc, "spring_rate_psi_per_percent", "Spring rate", ramp.fSpringRatePsiPerPercent, "psi/%",
        4);
    if (ramp.fSpringRateLbfPerIn) {
        Add(doc, "spring_rate_lbf_per_in", "Spring rate", ramp.fSpringRateLbfPerIn, "lbf/in", 1);
        Add(doc, "spring_rate_n_per_mm", "Spring rate", ramp.fSpringRateNPerMm, "N/mm", 2);
    }
    Add(doc, "seat_travel_percent", "Seat contact, travel", ramp.fSeatTravelPercent, "%", 2);
    Add(doc, "seat_psi", "Seat contact, net pressure", ramp.fSeatPsi, "psi", 2);
}

void CSignatureLoader::TakeTravel(SSignatureDocument& doc, const SAnalysis& analysis) {
    if (!doc.bRamp)
        return;
    const std::size_t nCount = doc.time.size();
    doc.stroke.assign(nCount, 0);
    const std::vector<SReversal> none;
    const std::vector<SReversal>& reversals = analysis.travel ? analysis.travel->reversals : none;
    // Each stroke runs from one reversal of the command to the next; before the first it runs
    // the other way than after it.
    int nDirection = 0;
    if (!reversals.empty())
        nDirection = -reversals.front().nDirection;
    else if (nCount > 1 && doc.command.back() != doc.command.front())
        nDirection = doc.command.back() > doc.command.front() ? 1 : -1;
    std::size_t nNext = 0;
    for (std::size_t i = 0; i < nCount; ++i) {
        while (nNext < reversals.size() && i > reversals[nNext].nSample)
            nDirection = reversals[nNext++].nDirection;
        doc.stroke[i] = static_cast<signed char>(nDirection);
    }
    if (!analysis.travel)
        return;
    Add(doc, "hysteresis_deadband_percent", "Hysteresis + dead band",
        analysis.travel->fHysteresisDeadbandPercent, "%", 2);
    for (std::size_t i = 0; i < reversals.size(); ++i) {
        const SReversal& reversal = reversals[i];
        Add(doc, QStringLiteral("reversal%1.dead_band_percent").arg(i + 1),
            QStringLiteral("Dead band, %1 at %2 %")
                .arg(
                    reversal.nDirection > 0 ? QStringLiteral("opening") : QStringLiteral("closing"),
                    QString::number(reversal.fCommandPercent, 'f', 1)),
            reversal.fDeadBandPercent, "%", 2);
    }
}

void CSignatureLoader::TakeStep(SSignatureDocument& doc, const SAnalysis& analysis) {
    if (!analysis.step)
        return;
    const SStepFigures& step = *analysis.step;
    Add(doc, "dead_time_s", "Dead time, mean", step.fDeadTimeS, "s", 3);
    Add(doc, "t63_s", "T63, mean", step.fT63S, "s", 3);
    Add(doc, "t86_s", "T86, mean", step.fT86S, "s", 3);
    Add(doc, "overshoot_percent", "Overshoot, largest", step.fOvershootPercent, "%", 2);
    Add(doc, "travel_gain", "Travel gain, mean", step.fTravelGain, "", 3);
    Add(doc, "settling_time_s", "Settling time, longest", step.fSettlingTimeS, "s", 3);
    for (std::size_t i = 0; i < step.steps.size(); ++i) {
        const SStep& one = step.steps[i];
        const double fBand = std::max(
            CStepResponse::SETTLED_SHARE * std::abs(one.fTravelToPercent - one.fTravelFromPercent),
            step.fDetectPercent);
        doc.steps.push_back({one.fTimeS, one.fFromPercent, one.fToPercent, one.fTravelToPercent,
                             fBand, one.fDeadTimeS, one.fT63S, one.fT86S, one.fSettlingTimeS});
        const int nStep = static_cast<int>(i);
        const QString strPrefix = QStringLiteral("step%1.").arg(i + 1);
        Add(doc, strPrefix + "dead_time_s", "Dead time", one.fDeadTimeS, "s", 3, nStep);
        Add(doc, strPrefix + "t63_s", "T63", one.fT63S, "s", 3, nStep);
        Add(doc, strPrefix + "t86_s", "T86", one.fT86S, "s", 3, nStep);
        Add(doc, strPrefix + "overshoot_percent", "Overshoot", one.fOvershootPercent, "%", 2,
            nStep);
        Add(doc, strPrefix + "travel_gain", "Travel gain", one.fTravelGain, "", 3, nStep);
        Add(doc, strPrefix + "settling_time_s", "Settling time", one.fSettlingTimeS, "s", 3, nStep);
    }
}
