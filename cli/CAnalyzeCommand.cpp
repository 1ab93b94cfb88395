#include "cli/CAnalyzeCommand.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "analysis/CActuatorUnits.h"
#include "analysis/CAnalysisJson.h"
#include "analysis/CShownText.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"
#include "analysis/CValveSheetReader.h"
#include "cli/CAnalysisTable.h"
#include "cli/CConsole.h"
#include "cli/CJsonText.h"
#include "cli/ExitCodes.h"

namespace {

std::optional<double> Number(const std::string& strText) {
    double fValue = 0;
    const char* pEnd = strText.data() + strText.size();
    const auto result = std::from_chars(strText.data(), pEnd, fValue);
    if (strText.empty() || result.ec != std::errc() || result.ptr != pEnd) {
        return std::nullopt;
    }
    return fValue;
}

}  // namespace

CLI::App* CAnalyzeCommand::Register(CLI::App& program) {
    CLI::App* pCommand = program.add_subcommand(
        "analyze",
        "The figures of each signature file: friction, bench set, spring rate, seat, hysteresis "
        "and dead band of a ramp; dead time, T63, T86, overshoot, gain and settling of each step");
    pCommand->add_option("FILE", m_files, "Signature files (.sig) as the upload writes them")
        ->required()
        ->type_name("");
    pCommand
        ->add_option("--area", m_area,
                     std::string("The actuator's effective area, for friction as a force: a "
                                 "value and a unit, ") +
                         CActuatorUnits::AreaUnits())
        ->expected(2)
        ->type_name("VALUE UNIT");
    pCommand
        ->add_option("--stroke", m_stroke,
                     std::string("The rated stroke, with --area for the spring rate as a force "
                                 "per length: a value and a unit, ") +
                         CActuatorUnits::StrokeUnits())
        ->expected(2)
        ->type_name("VALUE UNIT");
    pCommand
        ->add_option("--valve", m_strValve,
                     "A valve sheet (JSON): tag, nameplate bench set, area, stroke, supply, "
                     "packing and limits; the figures are graded against it. --area and "
                     "--stroke, where given, win over the sheet's")
        ->type_name("SHEET.json");
    pCommand->add_flag("--json", m_bJson,
                       "A JSON list with one object of figures per file read; null where a "
                       "figure cannot be formed");
    return pCommand;
}

bool CAnalyzeCommand::ReadActuator(CConsole& console, SActuator& actuator) const {
    if (!m_area.empty()) {
        const std::optional<double> value = Number(m_area[0]);
        actuator.fAreaIn2 = value ? CActuatorUnits::AreaIn2(*value, m_area[1]) : std::nullopt;
        if (!actuator.fAreaIn2) {
            console.Err() << "nemra-cli analyze: --area needs a value above 0 and a unit, "
                          << CActuatorUnits::AreaUnits() << ", not \""
                          << CShownText::Escaped(m_area[0] + " " + m_area[1]) << "\"\n";
            return false;
        }
    }
    if (!m_stroke.empty()) {
        const std::optional<double> value = Number(m_stroke[0]);
        actuator.fStrokeIn = value ? CActuatorUnits::StrokeIn(*value, m_stroke[1]) : std::nullopt;
        if (!actuator.fStrokeIn) {
            console.Err() << "nemra-cli analyze: --stroke needs a value above 0 and a unit, "
                          << CActuatorUnits::StrokeUnits() << ", not \""
                          << CShownText::Escaped(m_stroke[0] + " " + m_stroke[1]) << "\"\n";
            return false;
        }
    }
    return true;
}

bool CAnalyzeCommand::ReadValveSheet(CConsole& console, SValveSheet& sheet) const {
    if (m_strValve.empty()) {
        return true;
    }
    CValveSheetReader reader;
    if (!reader.ReadFile(m_strValve)) {
        console.Err() << "nemra-cli analyze: " << CShownText::Escaped(reader.Error()) << "\n";
        return false;
    }
    sheet = reader.Sheet();
    return true;
}

int CAnalyzeCommand::Run(CConsole& console) {
    SValveSheet sheet;
    SActuator actuator;
    if (!ReadValveSheet(console, sheet) || !ReadActuator(console, actuator)) {
        return ExitStatus(EExit::Usage);
    }
    // What is typed now is more specific than what the sheet keeps.
    if (actuator.fAreaIn2) {
        sheet.actuator.fAreaIn2 = actuator.fAreaIn2;
    }
    if (actuator.fStrokeIn) {
        sheet.actuator.fStrokeIn = actuator.fStrokeIn;
    }
    nlohmann::json list = nlohmann::json::array();
    bool bAllRead = true;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const std::string& strFile = m_files[i];
        CSignatureReader reader;
        if (!reader.ReadFile(strFile)) {
            console.Err() << CShownText::Escaped(strFile) << ": "
                          << CShownText::Escaped(reader.Error().Text()) << "\n";
            bAllRead = false;
            continue;
        }
        const SSignature& signature = reader.Signature();
        const SAnalysis analysis =
            CSignatureAnalyzer::Analyze(signature, sheet, !m_strValve.empty());
        if (m_bJson) {
            for (const SFileNote& warning : signature.warnings) {
                console.Err() << CShownText::Escaped(strFile)
                              << ": warning: " << CShownText::Escaped(warning.Text()) << "\n";
            }
            list.push_back(
                CAnalysisJson::Object(CJsonText::FromBytes(strFile), signature, analysis));
        } else {
            if (i > 0) {
                console.Out() << "\n";
            }
            CAnalysisTable::Write(console.Out(), strFile, signature, analysis);
        }
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(list) << "\n";
    }
    console.Out() << std::flush;
    return ExitStatus(bAllRead ? EExit::Ok : EExit::Unreadable);
}
