#include "analysis/CAnalysisJson.h"

#include <optional>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CGradeStatus.h"

using nlohmann::json;

json CAnalysisJson::Object(const std::string& strFile, const SSignature& signature,
                           const SAnalysis& analysis) {
    json object;
    object["file"] = strFile;
    object["analysis_version"] = CFigureCatalogue::Version();
    object["type"] = analysis.bRamp ? "ramp" : "step";
    object["date"] = signature.strDate;
    object["samples"] = analysis.nSamples;
    object["sample_time_s"] =
        analysis.fSampleTimeS > 0 ? json(analysis.fSampleTimeS) : json(nullptr);
    object["pressure"] = analysis.bPressure;
    const SFigureList& figures = analysis.figures;
    object.update(Figures(figures.file, EFigureScope::File));
    object["grades"] = Grades(figures.file);
    object["status"] = figures.status ? json(CGradeStatus::Key(*figures.status)) : json(nullptr);
    object["valve"] = analysis.bValveSheet ? Valve(analysis.valve) : json(nullptr);
    if (analysis.bRamp) {
        json reversals = json::array();
        const std::vector<SReversal> none;
        const std::vector<SReversal>& marks = analysis.travel ? analysis.travel->reversals : none;
        for (std::size_t i = 0; i < figures.reversals.size() && i < marks.size(); ++i) {
            json reversal = Figures(figures.reversals[i], EFigureScope::Reversal);
            reversal["grades"] = Grades(figures.reversals[i]);
            reversal["direction"] = CFigureCatalogue::DirectionName(marks[i].nDirection);
            reversals.push_back(reversal);
        }
        object["reversals"] = reversals;
    } else if (analysis.step) {
        json steps = json::array();
        for (const std::vector<SFigure>& row : figures.steps) {
            json step = Figures(row, EFigureScope::Step);
            step["grades"] = Grades(row);
            steps.push_back(step);
        }
        object["steps"] = steps;
        object["step_summary"] = Figures(figures.file, EFigureScope::Summary);
    }
    json warnings = json::array();
    for (const SFileNote& warning : signature.warnings) {
        warnings.push_back(warning.Text());
    }
    object["warnings"] = warnings;
    json notes = json::array();
    for (const SNote& note : analysis.notes) {
        notes.push_back(Note(note));
    }
    object["notes"] = notes;
    return object;
}

json CAnalysisJson::Note(const SNote& note) {
    return {
        {"figure", note.figure ? json(CFigureCatalogue::Info(*note.figure).pszKey) : json(nullptr)},
        {"step", note.step ? json(*note.step) : json(nullptr)},
        {"text", note.strText}};
}

json CAnalysisJson::Value(const SFigure& figure) {
    if (!figure.value) {
        return nullptr;
    }
    if (figure.pInfo->eKind == EFigureKind::YesNo) {
        return *figure.value != 0;
    }
    // A bound: the figure is below it, e.g. a dead time shorter than one sample time.
    if (figure.bBelow) {
        return {{"below", *figure.value}};
    }
    return *figure.value;
}

json CAnalysisJson::Figures(const std::vector<SFigure>& row, EFigureScope eScope) {
    json object = json::object();
    for (const SFigure& figure : row) {
        if (figure.pInfo->eScope == eScope) {
            object[figure.pInfo->pszKey] = Value(figure);
        }
    }
    return object;
}

json CAnalysisJson::Grade(const SGrade& grade) {
    return {{"value", grade.fValue},
            {"limit", grade.fLimit ? json(*grade.fLimit) : json(nullptr)},
            {"status", CGradeStatus::Key(grade.eStatus)},
            {"default", grade.bDefault},
            {"nameplate", grade.fNominal ? json(*grade.fNominal) : json(nullptr)}};
}

json CAnalysisJson::Grades(const std::vector<SFigure>& row) {
    json grades = json::object();
    for (const SFigure& figure : row) {
        if (figure.grade) {
            grades[figure.pInfo->pszKey] = Grade(*figure.grade);
        }
    }
    return grades;
}

json CAnalysisJson::Valve(const SValveSheet& sheet) {
    auto number = [](const std::optional<double>& value) {
        return value ? json(*value) : json(nullptr);
    };
    json limits = json::object();
    for (const auto& [strKey, limit] : sheet.limits) {
        limits[strKey] = {{"maintenance_required", number(limit.fMaintenance)},
                          {"out_of_specification", number(limit.fOutOfSpecification)}};
    }
    return {{"tag", sheet.strTag ? json(*sheet.strTag) : json(nullptr)},
            {"bench_set_psi",
             sheet.benchSetPsi ? json::array({sheet.benchSetPsi->first, sheet.benchSetPsi->second})
                               : json(nullptr)},
            {"area_in2", number(sheet.actuator.fAreaIn2)},
            {"stroke_in", number(sheet.actuator.fStrokeIn)},
            {"supply_psi", number(sheet.fSupplyPsi)},
            {"packing", sheet.strPacking ? json(*sheet.strPacking) : json(nullptr)},
            {"limits", limits}};
}
