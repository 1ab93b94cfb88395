// A maintenance round: the Upload command for every device on the bus, one file each in a
// folder, going on after a device that fails; then a table or a JSON report of them all.
// Devices without a signature block are skipped, never run in test mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CBusConnection.h"
#include "cli/CConsole.h"
#include "cli/CConsoleWindow.h"
#include "cli/CFileNamePattern.h"
#include "cli/ExitCodes.h"
#include "upload/SUploadResult.h"

struct SRoundOptions {
    std::string strFolder;
    std::string strPattern;
    bool bYes = false;
    bool bIncomplete = false;
    bool bQuiet = false;
    bool bJson = false;
};

class CUploadRound {
public:
    CUploadRound(CConsole& console, SRoundOptions options);

    EExit Run();

private:
    enum class EOutcome { Complete, NotFinite, Skipped, Declined, Failed, Interrupted, NotRun };

    struct SDeviceResult {
        SDeviceEntry device;
        std::optional<SUploadResult> result;  // none: not run
        std::string strFile;                  // empty: no file written
        std::string strMessage;               // the last message shown for it
        std::string strRefused;               // why it was not run, though it could have been
    };

    std::optional<EExit> CheckOptions();
    SDeviceResult Upload(CBusConnection& bus, CConsoleWindow& window, const SDeviceEntry& device);
    EExit Ending() const;
    void ReportCantCreate(const std::string& strPrefix, const SUploadResult& result);
    // The devices that share their tag with another: the library opens devices by tag.
    std::vector<std::string> SharedTags(const CBusConnection& bus) const;
    void TellListFull(const CBusConnection& bus);
    static EOutcome OutcomeOf(const SDeviceResult& entry);
    static const char* OutcomeWord(EOutcome eOutcome);
    static std::string ResultText(const SDeviceResult& entry);
    static std::string SamplesText(const SDeviceResult& entry);
    void PrintTable() const;
    void PrintJson() const;

    CConsole& m_console;
    SRoundOptions m_options;
    std::optional<CFileNamePattern> m_pattern;
    std::vector<SDeviceResult> m_results;
    bool m_bListFull = false;
};
