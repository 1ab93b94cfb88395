#include "history/CRecordAnalysis.h"

#include <nlohmann/json.hpp>

#include "analysis/CAnalysisJson.h"
#include "analysis/CFigureCatalogue.h"
#include "analysis/CGradeStatus.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CValveSheetReader.h"

std::string CRecordAnalysis::Version() {
    return CFigureCatalogue::Version();
}

std::optional<std::string> CRecordAnalysis::StatusName(const std::optional<EGradeStatus>& eStatus) {
    return eStatus ? std::optional<std::string>(CGradeStatus::Key(*eStatus)) : std::nullopt;
}

bool CRecordAnalysis::ReadSheet(const std::string& strSheet, SValveSheet& sheet,
                                std::string& strError) {
    if (strSheet.empty()) {
        return true;
    }
    CValveSheetReader reader;
    if (!reader.Parse(strSheet)) {
        strError = reader.Error();
        return false;
    }
    sheet = reader.Sheet();
    return true;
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

bool CRecordAnalysis::Analyse(const SSignature& signature, SHistoryRecord& record,
                              std::string& strError) {
    SValveSheet sheet;
    if (!ReadSheet(record.strValveSheet, sheet, strError)) {
        return false;
    }
    const SAnalysis analysis =
        CSignatureAnalyzer::Analyze(signature, sheet, !record.strValveSheet.empty());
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
    return true;
}
