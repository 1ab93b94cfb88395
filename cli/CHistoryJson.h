// The history's answers as JSON: records, trends and the worklist, in the shapes the manual
// gives. Tags and other texts are bytes; they are shown as CJsonText reads them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "history/CHistoryImporter.h"
#include "history/CWorklist.h"
#include "history/SHistoryRecord.h"

class CHistoryJson {
public:
    static nlohmann::json Record(const SHistoryRecord& record);
    // Record's keys and the rest of what is kept: hash, import, sheet, the analysis' answer.
    static nlohmann::json Detail(const SHistoryRecord& record);
    static nlohmann::json Trend(const std::string& strTag, const std::string& strKey,
                                const std::vector<STrendPoint>& points);
    static nlohmann::json Worklist(const std::vector<SWorklistEntry>& entries);
    static nlohmann::json Import(const std::string& strFile, const SImportResult& result);
    static const char* OutcomeWord(EImportOutcome eOutcome);

private:
    static nlohmann::json Status(const std::optional<std::string>& strStatus);
};
