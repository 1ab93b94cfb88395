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
    std::vector<std::string> keys;
    for (const SFigureInfo* pInfo : CFigureCatalogue::TrendFigures()) {
        keys.push_back(pInfo->pszKey);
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
    record.strStatus = CGradeStatus::Key(analysis.figures.status);
    record.figures.clear();
    // The figures of the file as a whole and a step signature's summary: those a trend follows.
    // Each step's and reversal's figures stay in the analysis' answer.
    for (const SFigure& figure : analysis.figures.file) {
        if (figure.value) {
            record.figures.push_back(
                {figure.pInfo->pszKey, *figure.value,
                 CGradeStatus::Key(figure.grade ? std::optional(figure.grade->eStatus)
                                                : std::nullopt)});
        }
    }
    nlohmann::json answer = CAnalysisJson::Object("", signature, analysis);
    answer.erase("file");  // the record keeps the file's name as bytes of its own
    record.strAnalysisJson = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}
