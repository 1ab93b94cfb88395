#include "cli/CUploadRound.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "cli/CConsoleWindow.h"
#include "cli/CFileNamePattern.h"
#include "cli/CJsonText.h"
#include "cli/CProgressLine.h"
#include "cli/CUploadHistory.h"
#include "platform/CLocalDate.h"
#include "upload/CUploadCommand.h"

namespace {

std::string IsoDate() {
    const SDate date = CLocalDate::Today();
    char szDate[16];
    std::snprintf(szDate, sizeof(szDate), "%04d-%02d-%02d", date.nYear, date.nMonth, date.nDay);
    return szDate;
}

std::string LocalTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* pLocal = std::localtime(&now);
    char szTime[16] = "000000";
    if (pLocal != nullptr) {
        std::strftime(szTime, sizeof(szTime), "%H%M%S", pLocal);
    }
    return szTime;
}

std::string HexNode(unsigned nNode) {
    char szNode[8];
    std::snprintf(szNode, sizeof(szNode), "%02X", nNode & 0xFF);
    return szNode;
}

}  // namespace

CUploadRound::CUploadRound(CConsole& console, SRoundOptions options)
    : m_console(console), m_options(std::move(options)) {}

EExit CUploadRound::Run() {
    if (const std::optional<EExit> refused = CheckOptions()) {
        return *refused;
    }
    SAnswers answers;
    answers.eTestMode = EAnswer::Skip;
    answers.eIncomplete = m_options.bIncomplete ? EAnswer::Yes : EAnswer::Ask;
    answers.eSummary = m_options.bYes ? EAnswer::Yes : EAnswer::Ask;
    CConsoleWindow window(m_console, answers);
    CBusConnection bus(window);
    if (!bus.Connect()) {
        return m_console.Interrupted() ? EExit::Interrupted : EExit::Bus;
    }
    for (const SDeviceEntry& device : bus.Devices()) {
        m_results.push_back(m_console.Interrupted() ? SDeviceResult{device, std::nullopt, "", ""}
                                                    : Upload(bus, window, device));
    }
    if (m_options.bJson) {
        PrintJson();
    } else {
        PrintTable();
    }
    return Ending();
}

// The pattern and the folder, before the bus is touched.
std::optional<EExit> CUploadRound::CheckOptions() {
    std::string strError;
    m_pattern = CFileNamePattern::Parse(m_options.strPattern, strError);
    if (!m_pattern) {
        m_console.Err() << "nemra-cli upload: --name " << m_options.strPattern << ": " << strError
                        << "\n";
        return EExit::Usage;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(m_options.strFolder, error)) {
        m_console.Err() << "nemra-cli upload: " << m_options.strFolder << " is not a folder\n";
        return EExit::File;
    }
    return std::nullopt;
}

CUploadRound::SDeviceResult CUploadRound::Upload(CBusConnection& bus, CConsoleWindow& window,
                                                 const SDeviceEntry& device) {
    const SNameFields fields{device.strTag, IsoDate(), LocalTime(), HexNode(device.nNode)};
    const std::string strFile =
        (std::filesystem::path(m_options.strFolder) / UniqueName(m_pattern->NameFor(fields)))
            .string();
    const std::string strPrefix = device.strTag + ": ";
    window.SetPrefix(strPrefix);
    CProgressLine progress(m_console, strPrefix);
    CUploadCommand command(bus.Session(), window);
    if (!m_options.bQuiet && m_console.ErrorIsTerminal()) {
        command.AddObserver(progress);
    }
    SDeviceResult entry{device, command.Run({device.strLine, strFile}), "", ""};
    entry.strMessage = window.TakeLastMessage();
    if (entry.result->FileWritten()) {
        entry.strFile = strFile;
    }
    if (entry.result->eEnd == EUploadEnd::Complete) {
        CUploadHistory::Record(m_console, strFile, device.strTag);
    }
    return entry;
}

// Well only when every device with a signature block has its complete file.
EExit CUploadRound::Ending() const {
    if (m_console.Interrupted()) {
        return EExit::Interrupted;
    }
    const bool bAllWell = std::all_of(m_results.begin(), m_results.end(), [](const auto& entry) {
        const EOutcome eOutcome = OutcomeOf(entry);
        return eOutcome == EOutcome::Complete || eOutcome == EOutcome::Skipped;
    });
    return bAllWell ? EExit::Ok : EExit::RoundFailed;
}

std::string CUploadRound::UniqueName(const std::string& strName) {
    std::string strUnique = strName;
    const std::string::size_type nDot = strName.rfind('.');
    const std::string::size_type nStemEnd =
        nDot == std::string::npos || nDot == 0 ? strName.size() : nDot;
    for (int n = 2;
         std::find(m_usedNames.begin(), m_usedNames.end(), strUnique) != m_usedNames.end(); ++n) {
        strUnique =
            strName.substr(0, nStemEnd) + "-" + std::to_string(n) + strName.substr(nStemEnd);
    }
    m_usedNames.push_back(strUnique);
    return strUnique;
}

// A device without a signature block is skipped; one whose search for it met a failing library
// call has failed, since it may well have one.
CUploadRound::EOutcome CUploadRound::OutcomeOf(const SDeviceResult& entry) {
    if (!entry.result) {
        return EOutcome::NotRun;
    }
    switch (entry.result->eEnd) {
        case EUploadEnd::Complete:
            return EOutcome::Complete;
        case EUploadEnd::TestModeDeclined:
            return entry.result->bSearchFault ? EOutcome::Failed : EOutcome::Skipped;
        case EUploadEnd::IncompleteDeclined:
        case EUploadEnd::SummaryDeclined:
            return EOutcome::Declined;
        case EUploadEnd::Stopped:
            return EOutcome::Interrupted;
        default:
            break;
    }
    return EOutcome::Failed;
}

const char* CUploadRound::OutcomeWord(EOutcome eOutcome) {
    switch (eOutcome) {
        case EOutcome::Complete:
            return "complete";
        case EOutcome::Skipped:
            return "skipped";
        case EOutcome::Declined:
            return "declined";
        case EOutcome::Failed:
            return "failed";
        case EOutcome::Interrupted:
            return "interrupted";
        case EOutcome::NotRun:
            break;
    }
    return "not run";
}

std::string CUploadRound::ResultText(const SDeviceResult& entry) {
    const EOutcome eOutcome = OutcomeOf(entry);
    std::string strText = OutcomeWord(eOutcome);
    if (eOutcome == EOutcome::Skipped) {
        return strText + ": no signature block";
    }
    if (eOutcome == EOutcome::Declined) {
        return strText + (entry.result->eEnd == EUploadEnd::IncompleteDeclined
                              ? ": signature not complete (--incomplete)"
                              : ": summary question (--yes)");
    }
    if (eOutcome == EOutcome::Failed && entry.result->eEnd == EUploadEnd::TestModeDeclined) {
        return strText + ": a library call failed while looking for SIG_FLAGS";
    }
    if (!entry.strMessage.empty()) {
        strText += ": " + entry.strMessage;
    }
    return strText;
}

std::string CUploadRound::SamplesText(const SDeviceResult& entry) {
    if (!entry.result || !entry.result->FileWritten()) {
        return "-";
    }
    return std::to_string(entry.result->nRows) + "/" + std::to_string(entry.result->nCount);
}

void CUploadRound::PrintTable() const {
    std::vector<std::vector<std::string>> rows = {{"DEVICE", "SAMPLES", "RESULT", "FILE"}};
    for (const SDeviceResult& entry : m_results) {
        rows.push_back({entry.device.strTag, SamplesText(entry), ResultText(entry),
                        entry.strFile.empty() ? "-" : entry.strFile});
    }
    std::vector<std::size_t> widths(4, 0);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::ostream& out = m_console.Out();
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            out << row[i] << std::string(widths[i] - row[i].size() + 2, ' ');
        }
        out << row.back() << "\n";
    }
    out << std::flush;
}

void CUploadRound::PrintJson() const {
    nlohmann::json devices = nlohmann::json::array();
    for (const SDeviceResult& entry : m_results) {
        const EOutcome eOutcome = OutcomeOf(entry);
        nlohmann::json device = {{"tag", CJsonText::FromBytes(entry.device.strTag)},
                                 {"id", CJsonText::FromBytes(entry.device.strId)},
                                 {"node", entry.device.nNode},
                                 {"result", OutcomeWord(eOutcome)},
                                 {"text", CJsonText::FromBytes(ResultText(entry))},
                                 {"file", nullptr},
                                 {"samples", nullptr},
                                 {"count", nullptr}};
        if (!entry.strFile.empty()) {
            device["file"] = CJsonText::FromBytes(entry.strFile);
            device["samples"] = entry.result->nRows;
            device["count"] = entry.result->nCount;
        }
        devices.push_back(device);
    }
    m_console.Out() << nlohmann::json{{"folder", CJsonText::FromBytes(m_options.strFolder)},
                                      {"devices", devices}}
                           .dump(2)
                    << "\n"
                    << std::flush;
}
