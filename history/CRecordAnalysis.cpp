#include "history/CRecordAnalysis.h"

#include <nlohmann/json.hpp>

#include "analysis/CAnalysisJson.h"
#include "analysis/CFigureCatalogue.h"
#include "analysis/CSignatureAnalyzer.h"

std::string CRecordAnalysis::Version() {
    return CFigureCatalogue::Version();
}

std::optional<std::string> CRecordAnalysis::StatusName(const std::optional<EGradeStatus>& eStatus) {
    if (!eStatus) {
        return std::nullopt;
    }
    switch (*eStatus) {
        case EGradeStatus::Ok:
            return "ok";
        case EGradeStatus::MaintenanceRequired:
            return "maintenance_required";
        case EGradeStatus::OutOfSpecification:
            return "out_of_specification";
        case EGradeStatus::Failure:
            return "failure";
    }
    return std::nullopt;
}

std::vector<std::string> CRecordAnalysis::WorklistKeys() {
    static const EFigure FIGURES[] = {
        EFigure::FrictionPsi,      EFigure::BenchSetLowPsi,
        EFigure::BenchSetHighPsi,  EFigure::HysteresisDeadbandPercent,
        EFigure::SummaryDeadTimeS, EFigure::SummaryT63S,
    };
    std::vector<std::string> keys;
    for (const EFigure eFigure : FIGURES) {
        keys.push_back(CFigureCatalogue::Info(eFigure).pszKey);
    }
    return keys;
}

void CRecordAnalysis::Analyse(const SSignature& signature, SHistoryRecord& record) {
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature);
    record.strAnalysisVersion = Version();
    record.strStatus = StatusName(analysis.figures.status);
    record.figures.clear();
    // The figures of the file as a whole and a step signature's summary: those a trend follows.
    // Each step's and reversal's figures stay in the analysis' answer.
    for (const SFigure& figure : analysis.figures.file) {
        if (figure.value) {
            record.figures.push_back(
                {figure.pInfo->pszKey, *figure.value,
                 figure.grade ? StatusName(figure.grade->eStatus) : std::nullopt});
        }
    }
    nlohmann::json answer = CAnalysisJson::Object("", signature, analysis);
    answer.erase("file");  // the record keeps the file's name as bytes of its own
    record.strAnalysisJson = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
