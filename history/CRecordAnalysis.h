// What the history keeps of the analysis of a signature: the analysis' version, its overall
// grade, each figure by its key with its grade, and the analysis' whole answer as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/EGradeStatus.h"
#include "analysis/SSignature.h"
#include "analysis/SValveSheet.h"
#include "history/SHistoryRecord.h"

class CRecordAnalysis {
public:
    // Fills strAnalysisVersion, strStatus, figures and strAnalysisJson of the record, graded
    // against the record's strValveSheet (empty: the analysis' default limits only). False,
    // with the reader's message, when the sheet is not one; the record is then left as it was.
    static bool Analyse(const SSignature& signature, SHistoryRecord& record, std::string& strError);
    // The sheet's text read; true for an empty text (no sheet).
    static bool ReadSheet(const std::string& strSheet, SValveSheet& sheet, std::string& strError);
    static std::string Version();
    // The catalogue's keys of the figures a valve's condition is judged by over the years.
    static std::vector<std::string> WorklistKeys();
};
