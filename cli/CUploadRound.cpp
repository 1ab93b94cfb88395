#include "cli/CUploadRound.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "analysis/CShownText.h"
#include "cli/CConsoleWindow.h"
#include "cli/CFileNamePattern.h"
#include "cli/CJsonText.h"
#include "cli/CProgressLine.h"
#include "cli/CUploadHistory.h"
#include "upload/CUploadCommand.h"

namespace {

std::string IsoDate(const SDate& date) {
    char szDate[16];
    std::snprintf(szDate, sizeof(szDate), "%04d-%02d-%02d", date.nYear, date.nMonth, date.nDay);
    return szDate;
}

std::string TimeOfDay(const SLocalTime& local) {
    char szTime[16];
    std::snprintf(szTime, sizeof(szTime), "%02d%02d%02d", local.nHour, local.nMinute,
                  local.nSecond);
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
        return m_console.Interrupted() ? StopExit(m_console.StopSignal()) : EExit::Bus;
    }
    TellListFull(bus);
    const std::vector<std::string> sharedTags = SharedTags(bus);
    for (const SDeviceEntry& device : bus.Devices()) {
        if (std::find(sharedTags.begin(), sharedTags.end(), device.strTag) != sharedTags.end()) {
            m_results.push_back({device, std::nullopt, "", "",
                                 "another device has this tag; the library opens devices by tag"});
            continue;
        }
        m_results.push_back(m_console.Interrupted()
                                ? SDeviceResult{device, std::nullopt, "", "", ""}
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
        m_console.Err() << "nemra-cli upload: --name " << CShownText::Escaped(m_options.strPattern)
                        << ": " << CShownText::Escaped(strError) << "\n";
        return EExit::Usage;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(m_options.strFolder, error)) {
        m_console.Err() << "nemra-cli upload: " << CShownText::Escaped(m_options.strFolder)
                        << " is not a folder: "
                        << (error ? error.message() : std::string("Not a directory")) << "\n";
        return EExit::File;
    }
    return std::nullopt;
}

std::vector<std::string> CUploadRound::SharedTags(const CBusConnection& bus) const {
    std::vector<std::string> shared;
    for (const SDeviceEntry& device : bus.Devices()) {
        if (bus.WithTag(device.strTag).size() > 1 &&
            std::find(shared.begin(), shared.end(), device.strTag) == shared.end()) {
            shared.push_back(device.strTag);
        }
    }
    return shared;
}

// Only as many devices as one list call holds can be reached; the bus may have more.
void CUploadRound::TellListFull(const CBusConnection& bus) {
    m_bListFull = bus.ListFull();
    if (m_bListFull) {
        m_console.Err() << "nemra-cli: the bus listed " << bus.Devices().size()
                        << " devices, as many as one list call holds; devices past them are "
                           "not in this round\n";
    }
}

CUploadRound::SDeviceResult CUploadRound::Upload(CBusConnection& bus, CConsoleWindow& window,
                                                 const SDeviceEntry& device) {
    const SLocalTime now = m_console.Clock().LocalNow();
    const SNameFields fields{device.strTag, IsoDate(now.date), TimeOfDay(now),
                             HexNode(device.nNode)};
    const std::string strName =
        (std::filesystem::path(m_options.strFolder) / m_pattern->NameFor(fields)).string();
    const std::string strPrefix = CShownText::Escaped(device.strTag) + ": ";
    window.SetPrefix(strPrefix);
    CProgressLine progress(m_console, strPrefix);
    CUploadCommand command(bus.Session(), window, m_console.Clock());
    if (!m_options.bQuiet && m_console.ErrorIsTerminal()) {
        command.AddObserver(progress);
    }
    // The round writes new files only: a name taken, by a file of this round, one already
    // there, a link or another program's file made a moment ago, moves on to NAME-2.EXT ...
    SDeviceResult entry{
        device, command.Run({device.strLine, strName, device.nIndex, EFileCreation::NextFree}), "",
        "", ""};
    entry.strMessage = window.TakeLastMessage();
    ReportCantCreate(strPrefix, *entry.result);
    const std::string strFile = entry.result->strFile.empty() ? strName : entry.result->strFile;
    // A file that the check after closing no longer finds under its name is not named.
    if (entry.result->FileWritten() && !entry.result->bFileLost) {
        entry.strFile = strFile;
    }
    CUploadHistory::Record(m_console, strFile, device.strTag, *entry.result);
    return entry;
}

// The dialog's message says only that the file could not be made; this says which and why.
void CUploadRound::ReportCantCreate(const std::string& strPrefix, const SUploadResult& result) {
    if (result.eEnd == EUploadEnd::CantCreateFile) {
        m_console.Err() << strPrefix << CShownText::Escaped(result.strFile) << ": "
                        << CShownText::Escaped(result.strFileError) << "\n"
                        << std::flush;
    }
}

// Well only when every device with a signature block has its complete file, and the list held
// every device of the bus.
EExit CUploadRound::Ending() const {
    if (m_console.Interrupted()) {
        return StopExit(m_console.StopSignal());
    }
    const auto isOutcome = [](EOutcome eWanted) {
        return [eWanted](const SDeviceResult& entry) { return OutcomeOf(entry) == eWanted; };
    };
    const bool bAllDone = std::all_of(m_results.begin(), m_results.end(), [](const auto& entry) {
        const EOutcome eOutcome = OutcomeOf(entry);
        return eOutcome == EOutcome::Complete || eOutcome == EOutcome::NotFinite ||
               eOutcome == EOutcome::Skipped;
    });
    if (!bAllDone || m_bListFull) {
        return EExit::RoundFailed;
    }
    return std::any_of(m_results.begin(), m_results.end(), isOutcome(EOutcome::NotFinite))
               ? EExit::NotFinite
               : EExit::Ok;
}

// A device without a signature block is skipped; one whose search for it met a failing library
// call has failed, since it may well have one.
CUploadRound::EOutcome CUploadRound::OutcomeOf(const SDeviceResult& entry) {
    if (!entry.strRefused.empty()) {
        return EOutcome::Failed;
    }
    if (!entry.result) {
        return EOutcome::NotRun;
    }
    switch (entry.result->Outcome()) {
        case EUploadOutcome::Complete:
            return EOutcome::Complete;
        case EUploadOutcome::NotFinite:
            return EOutcome::NotFinite;
        case EUploadOutcome::NoSignatureBlock:
            return EOutcome::Skipped;
        case EUploadOutcome::Declined:
            return EOutcome::Declined;
        case EUploadOutcome::Stopped:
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
        case EOutcome::NotFinite:
            return "odd values";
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
    if (!entry.strRefused.empty()) {
        return strText + ": " + entry.strRefused;
    }
    if (eOutcome == EOutcome::NotFinite) {
        return strText + ": " + entry.result->strNotFinite;
    }
    if (eOutcome == EOutcome::Failed && entry.result->eEnd == EUploadEnd::TestModeDeclined) {
        return strText + (entry.result->bSearchFault
                              ? ": a library call failed while looking for SIG_FLAGS"
                              : ": no SIG_FLAGS among the " +
                                    std::to_string(CFieldbusSession::BLOCK_CAPACITY) +
                                    " blocks one list call holds; a signature block past them "
                                    "cannot be reached");
    }
    if (!entry.strMessage.empty()) {
        strText += ": " + entry.strMessage;
    }
    if (entry.result->eEnd == EUploadEnd::CantCreateFile && !entry.result->strFileError.empty()) {
        strText += ": " + entry.result->strFileError;
    }
    return strText;
}

std::string CUploadRound::SamplesText(const SDeviceResult& entry) {
    if (entry.strFile.empty()) {
        return "-";
    }
    return std::to_string(entry.result->nRows) + "/" + std::to_string(entry.result->nCount);
}

void CUploadRound::PrintTable() const {
    std::vector<std::vector<std::string>> rows = {{"DEVICE", "SAMPLES", "RESULT", "FILE"}};
    for (const SDeviceResult& entry : m_results) {
        rows.push_back({CShownText::Escaped(entry.device.strTag), SamplesText(entry),
                        CShownText::Escaped(ResultText(entry)),
                        entry.strFile.empty() ? "-" : CShownText::Escaped(entry.strFile)});
    }
    std::vector<std::size_t> widths(4, 0);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], CShownText::Width(row[i]));
        }
    }
    std::ostream& out = m_console.Out();
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            out << row[i] << std::string(widths[i] - CShownText::Width(row[i]) + 2, ' ');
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
    const nlohmann::json round = {{"folder", CJsonText::FromBytes(m_options.strFolder)},
                                  {"devices", devices}};
    m_console.Out() << CJsonText::Dump(round) << "\n" << std::flush;
}
