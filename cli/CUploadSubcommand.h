// nemra-cli upload TAG FILE: the dialog's Upload command for the device with that tag, its
// questions answered from the options; upload --all DIR: a round of every signature device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CBusConnection.h"

#include "cli/CSubcommand.h"
#include "cli/ExitCodes.h"
#include "upload/SUploadResult.h"

class CUploadSubcommand : public CSubcommand {
public:
    CLI::App* Register(CLI::App& program) override;
    int Run(CConsole& console) override;

    // The exit status for how an upload ended; a stop signal (0: none) wins over everything
    // else.
    static EExit ExitFor(const SUploadResult& result, int nStopSignal);

private:
    int RunOne(CConsole& console);
    std::optional<EExit> RefuseChoice(CConsole& console, const CBusConnection& bus,
                                      const std::vector<SDeviceEntry>& devices) const;
    void ReportEnd(CConsole& console, const SUploadResult& result, int nStopSignal) const;
    bool CheckArguments(CConsole& console) const;

    std::string m_strTag;
    std::string m_strFile;
    std::string m_strFolder;
    std::string m_strPattern;
    bool m_bYes = false;
    bool m_bIncomplete = false;
    bool m_bTestMode = false;
    bool m_bQuiet = false;
    bool m_bJson = false;
    CLI::Option* m_pTag = nullptr;
    CLI::Option* m_pFile = nullptr;
    CLI::Option* m_pAll = nullptr;
    CLI::Option* m_pName = nullptr;
};
