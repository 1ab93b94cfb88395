#include "cli/CHistoryJson.h"

#include "cli/CJsonText.h"

using nlohmann::json;

json CHistoryJson::Status(const std::optional<std::string>& strStatus) {
    return strStatus ? json(*strStatus) : json(nullptr);
}

const char* CHistoryJson::OutcomeWord(EImportOutcome eOutcome) {
    switch (eOutcome) {
        case EImportOutcome::Added:
            return "added";
        case EImportOutcome::AlreadyThere:
            return "already in the history";
        case EImportOutcome::Refused:
            break;
    }
    return "refused";
}

json CHistoryJson::Record(const SHistoryRecord& record) {
    json figures = json::object();
    for (const SFigureValue& figure : record.figures) {
        figures[figure.strKey] = figure.fValue;
    }
    return {{"id", record.nId},
            {"tag", CJsonText::FromBytes(record.strTag)},
            {"date", record.strDate},
            {"type", record.strType},
            {"samples", record.nSamples},
            {"as", record.strAs.empty() ? json(nullptr) : json(record.strAs)},
            {"technician", CJsonText::FromBytes(record.strTechnician)},
            {"work_order", CJsonText::FromBytes(record.strWorkOrder)},
            {"note", CJsonText::FromBytes(record.strNote)},
            {"status", Status(record.strStatus)},
            {"figures", figures}};
}

json CHistoryJson::Detail(const SHistoryRecord& record) {
    json object = Record(record);
    object["sha256"] = record.strSha256;
    object["imported_at"] = record.strImportedAt;
    object["source_file"] = CJsonText::FromBytes(record.strSourceFile);
    object["valve_sheet"] = record.strValveSheet.empty()
                                ? json(nullptr)
                                : json(CJsonText::FromBytes(record.strValveSheet));
    object["analysis_version"] = record.strAnalysisVersion;
    json grades = json::object();
    for (const SFigureValue& figure : record.figures) {
        if (figure.strStatus) {
            grades[figure.strKey] = *figure.strStatus;
        }
    }
    object["grades"] = grades;
    object["analysis"] = json::parse(record.strAnalysisJson, nullptr, false);
    return object;
}

json CHistoryJson::Trend(const std::string& strTag, const std::string& strKey,
                         const std::vector<STrendPoint>& points) {
    json list = json::array();
    for (const STrendPoint& point : points) {
        list.push_back({{"id", point.nId},
                        {"date", point.strDate},
                        {"value", point.fValue},
                        {"status", Status(point.strStatus)}});
    }
    return {{"tag", CJsonText::FromBytes(strTag)}, {"figure", strKey}, {"points", list}};
}

json CHistoryJson::Worklist(const std::vector<SWorklistEntry>& entries) {
    json list = json::array();
    for (const SWorklistEntry& entry : entries) {
        json changes = json::object();
        for (const SFigureChange& change : entry.changes) {
            changes[change.strKey] = {
                {"from", change.fFrom},
                {"to", change.fTo},
                {"per_year", change.fPerYear ? json(*change.fPerYear) : json(nullptr)}};
        }
        list.push_back({{"tag", CJsonText::FromBytes(entry.strTag)},
                        {"status", Status(entry.strStatus)},
                        {"latest_date", entry.strLatestDate},
                        {"baseline_date", entry.strBaselineDate},
                        {"reasons", entry.reasons},
                        {"changes", changes}});
    }
    return list;
}

json CHistoryJson::Import(const std::string& strFile, const SImportResult& result) {
    json object = {{"file", CJsonText::FromBytes(strFile)},
                   {"result", OutcomeWord(result.eOutcome)},
                   {"tag", CJsonText::FromBytes(result.strTag)}};
    object["id"] = result.eOutcome == EImportOutcome::Refused ? json(nullptr) : json(result.nId);
    object["reason"] = result.strMessage.empty() ? json(nullptr) : json(result.strMessage);
    object["warnings"] = result.warnings;
    return object;
}
