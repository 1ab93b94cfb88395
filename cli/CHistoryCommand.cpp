#include "cli/CHistoryCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureFormat.h"
#include "analysis/CShownText.h"
#include "analysis/CValveSheetReader.h"
#include "analysis/CWholeFile.h"
#include "cli/CConsole.h"
#include "cli/CHistoryJson.h"
#include "cli/CJsonText.h"
#include "history/CFolderWatch.h"
#include "history/CHistoryCsv.h"
#include "history/CHistoryError.h"
#include "history/CRecordAnalysis.h"
#include "history/CSignatureDate.h"
#include "history/CStoreUrl.h"
#include "history/CWorklist.h"

namespace {

constexpr const char* PREFIX = "nemra-cli history: ";

// Bytes from a file or a tag, safe on a terminal and padded to its columns.
std::string Shown(const std::string& strText, std::size_t nWidth = 0) {
    std::string strShown = CShownText::Escaped(strText);
    const std::size_t nColumns = CShownText::Width(strShown);
    return nColumns < nWidth ? strShown + std::string(nWidth - nColumns, ' ') : strShown;
}

// A stored figure as the other front ends show it: the catalogue's decimals and unit.
std::string FigureText(const std::string& strKey, double fValue) {
    const SFigureInfo* pInfo = CFigureCatalogue::FindFileFigure(strKey);
    if (!pInfo) {
        return CHistoryCsv::Number(fValue);
    }
    const std::string strValue = CFigureFormat::Value(fValue, pInfo->nDecimals);
    return *pInfo->pszUnit ? strValue + " " + pInfo->pszUnit : strValue;
}

void AddJson(CLI::App* pVerb, bool& bJson, bool& bCsv, bool bTable) {
    CLI::Option* pJson = pVerb->add_flag("--json", bJson, "The answer as JSON");
    if (bTable) {
        pVerb->add_flag("--csv", bCsv, "The table as CSV (RFC 4180)")->excludes(pJson);
    }
}

// A file is written whole under a new name or not at all; an existing one only when asked.
void AddForce(CLI::App* pVerb, bool& bForce) {
    pVerb->add_flag("--force", bForce,
                    "Replace a regular file of that name; without it a name already taken is "
                    "refused (a link, device or FIFO there always is)");
}

// The same file, through whatever name or link: a write there would replace the store itself.
bool SameFile(const std::string& strA, const std::string& strB) {
    std::error_code error;
    return !strA.empty() && !strB.empty() && std::filesystem::equivalent(strA, strB, error) &&
           !error;
}

}  // namespace

CLI::App* CHistoryCommand::Register(CLI::App& program) {
    m_pHistory = program.add_subcommand(
        "history",
        "The valve history: every signature kept with its figures, a trend per valve, the "
        "worklist for the next turnaround");
    m_pDb = m_pHistory
                ->add_option("--db", m_strDb,
                             std::string("The store: sqlite:PATH or postgresql://HOST/DATABASE "
                                         "(no password: PGPASSWORD or ~/.pgpass); else ") +
                                 CStoreUrl::ENVIRONMENT + ", else an SQLite file under " +
                                 "$XDG_DATA_HOME/nemra/")
                ->type_name("URL");
    m_pHistory->require_subcommand(1);
    RegisterImport(*m_pHistory);
    RegisterReads(*m_pHistory);
    return m_pHistory;
}

void CHistoryCommand::RegisterImport(CLI::App& history) {
    m_pImport = history.add_subcommand(
        "import", "Adds signature files, or every .sig file of a folder and its subfolders");
    m_pImport->add_option("FILE", m_paths, "Signature files or folders")->required()->type_name("");
    m_pImportTag = m_pImport->add_option(
        "--tag", m_strTag, "The valve's tag; else the file's name without its _date and _time");
    CLI::Option* pFound =
        m_pImport->add_flag("--as-found", m_bAsFound, "Taken before any work on the valve");
    m_pImport->add_flag("--as-left", m_bAsLeft, "Taken after the work")->excludes(pFound);
    m_pImport->add_option("--technician", m_strTechnician, "Who took it")->type_name("NAME");
    m_pImport->add_option("--work-order", m_strWorkOrder, "The work order")->type_name("ID");
    m_pImport->add_option("--note", m_strNote, "A note kept with it")->type_name("TEXT");
    m_pImport->add_option("--valve", m_strValveSheet, "The valve sheet (JSON) in force")
        ->type_name("SHEET");
    AddJson(m_pImport, m_bJson, m_bCsv, false);

    m_pWatch = history.add_subcommand(
        "watch",
        "Imports each new signature file dropped into the folders once it is whole, until "
        "stopped with Ctrl+C");
    m_pWatch->add_option("DIR", m_paths, "Folders to watch")->required()->type_name("");
    m_pWatch->add_option("--poll", m_fPollSeconds, "Seconds between looks at the folders")
        ->check(CLI::Range(0.05, 3600.0))
        ->default_str("1");
    AddJson(m_pWatch, m_bJson, m_bCsv, false);

    m_pReanalyze = history.add_subcommand(
        "reanalyze", "Works out the figures of every signature again with this analysis");
    AddJson(m_pReanalyze, m_bJson, m_bCsv, false);
}

void CHistoryCommand::RegisterReads(CLI::App& history) {
    m_pList = history.add_subcommand("list", "The signatures in the history");
    m_pListTag = m_pList->add_option("--tag", m_strTag, "Only this valve's");
    m_pSince = m_pList->add_option("--since", m_strSince, "Only from this day on")
                   ->type_name("YYYY-MM-DD");
    AddJson(m_pList, m_bJson, m_bCsv, true);

    m_pShow = history.add_subcommand("show", "All that is kept of one signature");
    m_pShow->add_option("ID", m_strId, "The signature's id")->required()->type_name("");
    AddJson(m_pShow, m_bJson, m_bCsv, false);

    m_pGet = history.add_subcommand("get", "The signature's file back, byte for byte");
    m_pGet->add_option("ID", m_strId, "The signature's id")->required()->type_name("");
    m_pGet->add_option("OUT", m_strOut, "The file to write; - for standard output")
        ->required()
        ->type_name("");
    AddForce(m_pGet, m_bForce);
    AddJson(m_pGet, m_bJson, m_bCsv, false);

    m_pTrend = history.add_subcommand("trend", "One figure of one valve over the years");
    m_pTrend->add_option("TAG", m_strTag, "The valve's tag")->required()->type_name("");
    m_pTrend->add_option("--figure", m_strFigure, "The figure's key, as the JSON spells it")
        ->required()
        ->type_name("KEY");
    AddJson(m_pTrend, m_bJson, m_bCsv, true);

    m_pWorklist = history.add_subcommand(
        "worklist", "One line per valve, the most urgent first: its grade and its figures' drift");
    AddJson(m_pWorklist, m_bJson, m_bCsv, true);

    m_pExport = history.add_subcommand(
        "export", "One row per signature for a maintenance system (SAP PM, Maximo)");
    m_pExport->add_option("--csv", m_strCsvFile, "The CSV file to write; - for standard output")
        ->required()
        ->type_name("FILE");
    AddForce(m_pExport, m_bForce);
    m_pExport->add_flag("--json", m_bJson, "Say what was written as JSON");
}

int CHistoryCommand::Run(CConsole& console) {
    std::unique_ptr<CHistoryStore> pStore;
    try {
        pStore = CHistoryStore::Open(CStoreUrl::Resolve(
            m_pDb->count() ? std::optional<std::string>(m_strDb) : std::nullopt));
        if (m_pWatch->parsed()) {
            return ExitStatus(Watch(console, std::move(pStore)));
        }
        return ExitStatus(RunVerb(console, *pStore));
    } catch (const CHistoryError& error) {
        console.Out() << std::flush;
        console.Err() << PREFIX << Shown(error.what()) << "\n";
        return ExitStatus(error.Fault() == EHistoryFault::Url ? EExit::Usage : EExit::History);
    }
}

EExit CHistoryCommand::RunVerb(CConsole& console, CHistoryStore& store) {
    if (m_pImport->parsed()) {
        return Import(console, store);
    }
    if (m_pList->parsed()) {
        return List(console, store);
    }
    if (m_pShow->parsed()) {
        return Show(console, store);
    }
    if (m_pGet->parsed()) {
        return Get(console, store);
    }
    if (m_pTrend->parsed()) {
        return Trend(console, store);
    }
    if (m_pWorklist->parsed()) {
        return Worklist(console, store);
    }
    if (m_pExport->parsed()) {
        return Export(console, store);
    }
    return Reanalyze(console, store);
}

std::optional<SImportOptions> CHistoryCommand::ImportOptions(CConsole& console) const {
    SImportOptions options;
    if (m_pImportTag->count()) {
        options.strTag = m_strTag;
    }
    options.strAs = m_bAsFound ? "as-found" : m_bAsLeft ? "as-left" : "";
    options.strTechnician = m_strTechnician;
    options.strWorkOrder = m_strWorkOrder;
    options.strNote = m_strNote;
    if (!m_strValveSheet.empty()) {
        std::string strWhy;
        const std::optional<std::string> strSheet = CHistoryImporter::ReadBytes(
            m_strValveSheet, strWhy, CValveSheetReader::MAX_BYTES, "valve sheet");
        if (!strSheet) {
            console.Err() << PREFIX << "--valve " << Shown(m_strValveSheet) << ": " << Shown(strWhy)
                          << "\n";
            return std::nullopt;
        }
        SValveSheet sheet;
        std::string strError;
        if (!CRecordAnalysis::ReadSheet(*strSheet, sheet, strError)) {
            console.Err() << PREFIX << "--valve " << Shown(m_strValveSheet) << ": "
                          << Shown(strError) << "\n";
            return std::nullopt;
        }
        options.strValveSheet = *strSheet;
    }
    return options;
}

void CHistoryCommand::Report(CConsole& console, const std::string& strFile,
                             const SImportResult& result) const {
    for (const std::string& strWarning : result.warnings) {
        console.Err() << Shown(strFile) << ": warning: " << Shown(strWarning) << "\n";
    }
    if (m_bJson) {
        return;
    }
    if (result.eOutcome == EImportOutcome::Refused) {
        console.Err() << Shown(strFile) << ": refused: " << Shown(result.strMessage) << "\n";
        return;
    }
    console.Out() << Shown(strFile) << ": " << CHistoryJson::OutcomeWord(result.eOutcome) << " as #"
                  << result.nId;
    if (result.eOutcome == EImportOutcome::Added) {
        console.Out() << ", " << Shown(result.strTag);
    }
    console.Out() << "\n";
}

EExit CHistoryCommand::Import(CConsole& console, CHistoryStore& store) {
    const std::optional<SImportOptions> options = ImportOptions(console);
    if (!options) {
        return EExit::Usage;
    }
    CHistoryImporter importer(store, *options);
    nlohmann::json list = nlohmann::json::array();
    bool bAllRead = true;
    EExit eEnd = EExit::Ok;
    for (const std::string& strPath : m_paths) {
        std::error_code error;
        std::vector<std::string> files = {strPath};
        if (std::filesystem::is_directory(strPath, error)) {
            files = CHistoryImporter::FilesIn(strPath);
            if (files.empty()) {
                console.Err() << Shown(strPath) << ": no signature files (*.sig) in it\n";
            }
        }
        for (const std::string& strFile : files) {
            SImportResult result;
            try {
                result = importer.ImportFile(strFile);
            } catch (const CHistoryError& storeError) {
                console.Err() << PREFIX << Shown(strFile)
                              << " not stored: " << Shown(storeError.what()) << "\n";
                eEnd = EExit::History;
                break;
            }
            bAllRead = bAllRead && result.eOutcome != EImportOutcome::Refused;
            Report(console, strFile, result);
            list.push_back(CHistoryJson::Import(strFile, result));
        }
        if (eEnd != EExit::Ok) {
            break;
        }
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(list) << "\n";
    }
    return eEnd != EExit::Ok ? eEnd : bAllRead ? EExit::Ok : EExit::Unreadable;
}

EExit CHistoryCommand::Watch(CConsole& console, std::unique_ptr<CHistoryStore> pStore) {
    for (const std::string& strFolder : m_paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(strFolder, error)) {
            console.Err() << PREFIX << Shown(strFolder) << " is not a folder: "
                          << (error ? error.message() : std::string("Not a directory")) << "\n";
            return EExit::Usage;
        }
    }
    const std::optional<SImportOptions> options = ImportOptions(console);
    if (!options) {
        return EExit::Usage;
    }
    CFolderWatch watch(m_paths, 2);
    std::vector<std::string> pending;
    const auto pause = std::chrono::milliseconds(static_cast<long>(m_fPollSeconds * 1000));
    const std::string strUrl =
        CStoreUrl::Resolve(m_pDb->count() ? std::optional<std::string>(m_strDb) : std::nullopt);
    while (!console.Interrupted()) {
        for (std::string& strFile : watch.Poll()) {
            pending.push_back(std::move(strFile));
        }
        while (!pending.empty() && !console.Interrupted()) {
            try {
                if (!pStore) {
                    pStore = CHistoryStore::Open(strUrl);
                    console.Err() << PREFIX << "the store answers again\n";
                }
                CHistoryImporter importer(*pStore, *options);
                const SImportResult result = importer.ImportFile(pending.front());
                Report(console, pending.front(), result);
                if (m_bJson) {
                    console.Out() << CJsonText::Dump(CHistoryJson::Import(pending.front(), result),
                                                     -1)
                                  << "\n";
                }
                console.Out() << std::flush;
                pending.erase(pending.begin());
            } catch (const CHistoryError& error) {
                // The file stays pending; the store is tried again at the next look.
                console.Err() << PREFIX << Shown(pending.front())
                              << " not stored yet: " << Shown(error.what()) << "\n";
                if (error.Fault() == EHistoryFault::NotAStore ||
                    error.Fault() == EHistoryFault::Newer) {
                    return EExit::History;
                }
                pStore.reset();
                break;
            }
        }
        for (auto waited = std::chrono::milliseconds(0); waited < pause && !console.Interrupted();
             waited += std::chrono::milliseconds(50)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return EExit::Ok;
}

EExit CHistoryCommand::List(CConsole& console, CHistoryStore& store) {
    SListFilter filter;
    if (m_pListTag->count()) {
        filter.strTag = m_strTag;
    }
    if (m_pSince->count()) {
        if (!CSignatureDate::Days(m_strSince)) {
            console.Err() << PREFIX << "--since needs a date yyyy-mm-dd, not " << Shown(m_strSince)
                          << "\n";
            return EExit::Usage;
        }
        filter.strSince = m_strSince;
    }
    const std::vector<SHistoryRecord> records = store.List(filter);
    if (m_bCsv) {
        CHistoryCsv::Write(console.Out(), records);
    } else if (m_bJson) {
        nlohmann::json list = nlohmann::json::array();
        for (const SHistoryRecord& record : records) {
            list.push_back(CHistoryJson::Record(record));
        }
        console.Out() << CJsonText::Dump(list) << "\n";
    } else {
        console.Out() << "    ID  TAG               DATE        TYPE  SAMPLES  AS        STATUS\n";
        for (const SHistoryRecord& record : records) {
            char szNumbers[48];
            std::snprintf(szNumbers, sizeof szNumbers, "%6lld  ",
                          static_cast<long long>(record.nId));
            char szSamples[16];
            std::snprintf(szSamples, sizeof szSamples, "%7lld",
                          static_cast<long long>(record.nSamples));
            console.Out() << szNumbers << Shown(record.strTag, 16) << "  " << Shown(record.strDate)
                          << "  " << Shown(record.strType, 4) << "  " << szSamples << "  "
                          << Shown(record.strAs.empty() ? "-" : record.strAs, 8) << "  "
                          << Shown(record.strStatus.value_or("-")) << "\n";
        }
    }
    return EExit::Ok;
}

std::optional<std::int64_t> CHistoryCommand::Id(CConsole& console) const {
    std::int64_t nId = 0;
    const char* pEnd = m_strId.data() + m_strId.size();
    const auto result = std::from_chars(m_strId.data(), pEnd, nId);
    if (m_strId.empty() || result.ec != std::errc() || result.ptr != pEnd || nId <= 0) {
        console.Err() << PREFIX << "an id is a whole number above 0, not " << Shown(m_strId)
                      << "\n";
        return std::nullopt;
    }
    return nId;
}

EExit CHistoryCommand::Show(CConsole& console, CHistoryStore& store) {
    const std::optional<std::int64_t> nId = Id(console);
    if (!nId) {
        return EExit::Usage;
    }
    const std::optional<SHistoryRecord> record = store.Get(*nId);
    if (!record) {
        console.Err() << PREFIX << "no signature #" << *nId << " in " << Shown(store.Where())
                      << "\n";
        return EExit::History;
    }
    const nlohmann::json detail = CHistoryJson::Detail(*record);
    if (m_bJson) {
        console.Out() << CJsonText::Dump(detail) << "\n";
        return EExit::Ok;
    }
    std::ostream& out = console.Out();
    out << "id:               " << record->nId << "\n"
        << "tag:              " << Shown(record->strTag) << "\n"
        << "date:             " << Shown(record->strDate) << "\n"
        << "type:             " << Shown(record->strType) << ", " << record->nSamples
        << " samples\n"
        << "as:               " << Shown(record->strAs.empty() ? "-" : record->strAs) << "\n"
        << "technician:       " << Shown(record->strTechnician) << "\n"
        << "work order:       " << Shown(record->strWorkOrder) << "\n"
        << "note:             " << Shown(record->strNote) << "\n"
        << "status:           " << Shown(record->strStatus.value_or("-")) << "\n"
        << "imported:         " << record->strImportedAt << " from " << Shown(record->strSourceFile)
        << "\n"
        << "sha256:           " << record->strSha256 << "\n"
        << "valve sheet:      " << (record->strValveSheet.empty() ? "none" : "kept") << "\n"
        << "analysis version: " << record->strAnalysisVersion << "\n";
    for (const SFigureValue& figure : record->figures) {
        out << "  " << figure.strKey << ": " << FigureText(figure.strKey, figure.fValue)
            << Shown(figure.strStatus ? " (" + *figure.strStatus + ")" : "") << "\n";
    }
    const nlohmann::json& analysis = detail["analysis"];
    if (analysis.is_object() && analysis.contains("notes")) {
        for (const nlohmann::json& note : analysis["notes"]) {
            out << "  note: "
                << Shown(note.is_string() ? note.get<std::string>() : CJsonText::Dump(note, -1))
                << "\n";
        }
    }
    return EExit::Ok;
}

bool CHistoryCommand::WriteWhole(CConsole& console, const CHistoryStore& store,
                                 const std::string& strPath, const std::string& strBytes) const {
    if (strPath == "-") {
        console.Out() << strBytes << std::flush;
        return true;
    }
    if (SameFile(strPath, store.LocalFile())) {
        console.Err() << PREFIX << Shown(strPath)
                      << " is the history store itself; it is never written over\n";
        return false;
    }
    std::string strReason;
    switch (CWholeFile::Write(strPath, strBytes, m_bForce, strReason)) {
        case CWholeFile::EResult::Written:
            return true;
        case CWholeFile::EResult::NameTaken:
            console.Err() << PREFIX << Shown(strPath) << ": " << strReason
                          << "; --force replaces it\n";
            break;
        case CWholeFile::EResult::NotRegular:
            console.Err() << PREFIX << Shown(strPath) << ": " << strReason << "\n";
            break;
        case CWholeFile::EResult::Failed:
            console.Err() << PREFIX << Shown(strPath) << " could not be written: " << strReason
                          << "; nothing was written\n";
            break;
    }
    return false;
}

EExit CHistoryCommand::Get(CConsole& console, CHistoryStore& store) {
    const std::optional<std::int64_t> nId = Id(console);
    if (!nId) {
        return EExit::Usage;
    }
    const std::optional<std::string> strBytes = store.FileBytes(*nId);
    if (!strBytes) {
        console.Err() << PREFIX << "no signature #" << *nId << " in " << Shown(store.Where())
                      << "\n";
        return EExit::History;
    }
    if (!WriteWhole(console, store, m_strOut, *strBytes)) {
        return EExit::File;
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(nlohmann::json({{"id", *nId},
                                                         {"file", CJsonText::FromBytes(m_strOut)},
                                                         {"bytes", strBytes->size()}}))
                      << "\n";
    }
    return EExit::Ok;
}

EExit CHistoryCommand::Trend(CConsole& console, CHistoryStore& store) {
    if (!CFigureCatalogue::FindFileFigure(m_strFigure)) {
        console.Err() << PREFIX << "no figure " << Shown(m_strFigure)
                      << "; a signature's figures are";
        for (const SFigureInfo& info : CFigureCatalogue::All()) {
            if (info.eScope == EFigureScope::File || info.eScope == EFigureScope::Summary) {
                console.Err() << " " << info.pszKey;
            }
        }
        console.Err() << "\n";
        return EExit::Usage;
    }
    const std::vector<STrendPoint> points = store.Trend(m_strTag, m_strFigure);
    if (points.empty()) {
        console.Err() << PREFIX << "no " << m_strFigure << " of " << Shown(m_strTag) << " in "
                      << Shown(store.Where()) << "\n";
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(CHistoryJson::Trend(m_strTag, m_strFigure, points))
                      << "\n";
        return EExit::Ok;
    }
    const char* pszSeparator = m_bCsv ? "," : "  ";
    console.Out() << (m_bCsv ? "id,date,value,status\r\n"
                             : "    ID  DATE        VALUE         STATUS\n");
    for (const STrendPoint& point : points) {
        std::string strId = std::to_string(point.nId);
        if (!m_bCsv) {
            strId.insert(0, strId.size() < 6 ? 6 - strId.size() : 0, ' ');
        }
        console.Out() << strId << pszSeparator << point.strDate << pszSeparator
                      << (m_bCsv ? CHistoryCsv::Number(point.fValue)
                                 : Shown(FigureText(m_strFigure, point.fValue), 12))
                      << pszSeparator << point.strStatus.value_or(m_bCsv ? "" : "-")
                      << (m_bCsv ? "\r\n" : "\n");
    }
    return EExit::Ok;
}

EExit CHistoryCommand::Worklist(CConsole& console, CHistoryStore& store) {
    const std::vector<std::string> keys = CRecordAnalysis::WorklistKeys();
    const std::vector<SWorklistEntry> entries = CWorklist::Build(store.Overview(keys), keys);
    if (m_bJson) {
        console.Out() << CJsonText::Dump(CHistoryJson::Worklist(entries)) << "\n";
        return EExit::Ok;
    }
    if (m_bCsv) {
        console.Out() << "tag,status,latest_date,baseline_date,reasons\r\n";
    } else {
        console.Out() << "TAG               STATUS                LATEST      REASONS\n";
    }
    for (const SWorklistEntry& entry : entries) {
        std::string strReasons;
        for (const std::string& strReason : entry.reasons) {
            strReasons += (strReasons.empty() ? "" : "; ") + strReason;
        }
        if (m_bCsv) {
            console.Out() << CHistoryCsv::Field(entry.strTag) << ',' << entry.strStatus.value_or("")
                          << ',' << entry.strLatestDate << ',' << entry.strBaselineDate << ','
                          << CHistoryCsv::Field(strReasons) << "\r\n";
            continue;
        }
        console.Out() << Shown(entry.strTag, 16) << "  " << Shown(entry.strStatus.value_or("-"), 20)
                      << "  " << Shown(entry.strLatestDate) << "  "
                      << Shown(strReasons.empty() ? "-" : strReasons) << "\n";
    }
    return EExit::Ok;
}

EExit CHistoryCommand::Export(CConsole& console, CHistoryStore& store) {
    const std::vector<SHistoryRecord> records = store.List();
    std::ostringstream csv;
    CHistoryCsv::Write(csv, records);
    if (!WriteWhole(console, store, m_strCsvFile, csv.str())) {
        return EExit::File;
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(
                             nlohmann::json({{"file", CJsonText::FromBytes(m_strCsvFile)},
                                             {"rows", records.size()}}))
                      << "\n";
    }
    return EExit::Ok;
}

EExit CHistoryCommand::Reanalyze(CConsole& console, CHistoryStore& store) {
    CHistoryImporter importer(store);
    std::size_t nDone = 0;
    std::size_t nUnreadable = 0;
    for (const std::int64_t nId : store.Ids()) {
        if (importer.Reanalyse(nId)) {
            ++nDone;
        } else {
            console.Err() << PREFIX << "#" << nId << " could not be read as a signature again\n";
            ++nUnreadable;
        }
    }
    if (m_bJson) {
        console.Out() << CJsonText::Dump(
                             nlohmann::json({{"reanalysed", nDone},
                                             {"unreadable", nUnreadable},
                                             {"analysis_version", CRecordAnalysis::Version()}}))
                      << "\n";
    } else {
        console.Out() << nDone << " signatures analysed again with analysis "
                      << CRecordAnalysis::Version() << "\n";
    }
    return nUnreadable ? EExit::Unreadable : EExit::Ok;
}
