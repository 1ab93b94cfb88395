// What the history keeps of the analysis of a signature: the analysis' version, its overall
// grade, each figure by its key with its grade, and the analysis' whole answer as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/EGradeStatus.h"
#include "analysis/SSignature.h"
#include "history/SHistoryRecord.h"

class CRecordAnalysis {
public:
    // Fills strAnalysisVersion, strStatus, figures and strAnalysisJson of the record; the
    // valve sheet in force is the record's strValveSheet (empty: none).
    static void Analyse(const SSignature& signature, SHistoryRecord& record);
    static std::string Version();
    // The figures a valve's condition is judged by over the years, most telling first.
    static std::vector<std::string> WorklistKeys();
    // NE 107's names, as the JSON writes them.
    static std::optional<std::string> StatusName(const std::optional<EGradeStatus>& eStatus);
};
