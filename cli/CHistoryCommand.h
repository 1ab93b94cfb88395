// nemra-cli history [--db URL] VERB ...: the valve history. Import signature files (or watch
// folders for new ones), list them, show one, get its file back, a figure's trend per valve,
// the worklist for the next turnaround, a CSV export, and a fresh analysis of every record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CSubcommand.h"
#include "cli/ExitCodes.h"
#include "history/CHistoryImporter.h"
#include "history/CHistoryStore.h"

class CHistoryCommand : public CSubcommand {
public:
    CLI::App* Register(CLI::App& program) override;
    int Run(CConsole& console) override;

private:
    void RegisterImport(CLI::App& history);
    void RegisterReads(CLI::App& history);
    EExit RunVerb(CConsole& console, CHistoryStore& store);
    EExit Import(CConsole& console, CHistoryStore& store);
    EExit Watch(CConsole& console, std::unique_ptr<CHistoryStore> pStore);
    EExit List(CConsole& console, CHistoryStore& store);
    EExit Show(CConsole& console, CHistoryStore& store);
    EExit Get(CConsole& console, CHistoryStore& store);
    EExit Trend(CConsole& console, CHistoryStore& store);
    EExit Worklist(CConsole& console, CHistoryStore& store);
    EExit Export(CConsole& console, CHistoryStore& store);
    EExit Reanalyze(CConsole& console, CHistoryStore& store);

    std::optional<SImportOptions> ImportOptions(CConsole& console) const;
    void Report(CConsole& console, const std::string& strFile, const SImportResult& result) const;
    std::optional<std::int64_t> Id(CConsole& console) const;
    // Writes whole or not at all; a name already taken only with --force, never the store's
    // own file; "-" is standard output.
    bool WriteWhole(CConsole& console, const CHistoryStore& store, const std::string& strPath,
                    const std::string& strBytes) const;

    CLI::App* m_pHistory = nullptr;
    CLI::App* m_pImport = nullptr;
    CLI::App* m_pWatch = nullptr;
    CLI::App* m_pList = nullptr;
    CLI::App* m_pShow = nullptr;
    CLI::App* m_pGet = nullptr;
    CLI::App* m_pTrend = nullptr;
    CLI::App* m_pWorklist = nullptr;
    CLI::App* m_pExport = nullptr;
    CLI::App* m_pReanalyze = nullptr;

    std::string m_strDb;
    CLI::Option* m_pDb = nullptr;
    bool m_bJson = false;
    bool m_bCsv = false;
    std::vector<std::string> m_paths;
    std::string m_strTag;
    CLI::Option* m_pImportTag = nullptr;
    CLI::Option* m_pListTag = nullptr;
    bool m_bAsFound = false;
    bool m_bAsLeft = false;
    std::string m_strTechnician;
    std::string m_strWorkOrder;
    std::string m_strNote;
    std::string m_strValveSheet;
    std::string m_strSince;
    CLI::Option* m_pSince = nullptr;
    std::string m_strId;
    std::string m_strOut;
    std::string m_strFigure;
    std::string m_strCsvFile;
    bool m_bForce = false;
    double m_fPollSeconds = 1;
};
