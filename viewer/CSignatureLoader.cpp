#include "viewer/CSignatureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "analysis/CFigureFormat.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"
#include "analysis/CStepResponse.h"
#include "viewer/CNoteDigest.h"
#include "viewer/CSignatureNaming.h"

namespace {
QString Text(const std::string& str) {
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}
}  // namespace

std::shared_ptr<SSignatureDocument> CSignatureLoader::Load(const QString& strPath,
                                                           QString& strError,
                                                           const SValveSheet& sheet) {
    CSignatureReader reader;
    if (!reader.ReadFile(QFile::encodeName(strPath).toStdString())) {
        strError = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(strPath),
                                                Text(reader.Error().Text()));
        // Names reach the program as UTF-8 text: bytes that are not UTF-8 are lost on the way,
        // so such a file is not found under what is left of its name.
        if (strPath.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(strPath))
            strError = QStringLiteral(
                           "%1: the name is not valid UTF-8, so the file cannot be "
                           "found by it; rename it")
                           .arg(QDir::toNativeSeparators(strPath));
        return nullptr;
    }
    return FromSignature(strPath, reader.Signature(), sheet);
}

std::shared_ptr<SSignatureDocument> CSignatureLoader::FromSignature(const QString& strPath,
                                                                    const SSignature& signature,
                                                                    const SValveSheet& sheet) {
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

    SAnalysis analysis = CSignatureAnalyzer::Analyze(signature, sheet);
    doc.notes = CNoteDigest::Lines(analysis.notes);
    TakeRamp(doc, analysis);
    TakeTravel(doc, analysis);
    TakeStep(doc, analysis);
    doc.figures = std::move(analysis.figures);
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
}

void CSignatureLoader::TakeTravel(SSignatureDocument& doc, const SAnalysis& analysis) {
    // The strokes as the analysis counts them, so the lines drawn are the ones measured.
    if (doc.bRamp)
        doc.stroke = analysis.strokes;
}

void CSignatureLoader::TakeStep(SSignatureDocument& doc, const SAnalysis& analysis) {
    if (!analysis.step)
        return;
    const SStepFigures& step = *analysis.step;
    for (std::size_t i = 0; i < step.steps.size(); ++i) {
        const SStep& one = step.steps[i];
        const double fBand = std::max(
            CStepResponse::SETTLED_SHARE * std::abs(one.fTravelToPercent - one.fTravelFromPercent),
            step.fDetectPercent);
        doc.steps.push_back({one.fTimeS, one.fFromPercent, one.fToPercent, one.fTravelToPercent,
                             fBand, one.fDeadTimeS, one.fT63S, one.fT86S, one.fSettlingTimeS});
    }
}
