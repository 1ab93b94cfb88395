#include "cli/CUploadSubcommand.h"

#include "analysis/CShownText.h"
#include "cli/CBusConnection.h"
#include "cli/CConsole.h"
#include "cli/CConsoleWindow.h"
#include "cli/CFileNamePattern.h"
#include "cli/CProgressLine.h"
#include "cli/CUploadHistory.h"
#include "cli/CUploadRound.h"
#include "upload/CUploadCommand.h"

CLI::App* CUploadSubcommand::Register(CLI::App& program) {
    CLI::App* pCommand = program.add_subcommand(
        "upload",
        "Upload the signature of the device with that tag into FILE, as the dialog's Upload "
        "button does; or, with --all, of every device with a signature block into DIR");
    m_pTag = pCommand->add_option("TAG", m_strTag, "The device's tag, as devices lists it")
                 ->type_name("");
    m_pFile = pCommand
                  ->add_option("FILE", m_strFile,
                               "The .sig file to write; emptied first, locked while written")
                  ->type_name("");
    m_pAll = pCommand
                 ->add_option("--all", m_strFolder,
                              "A round: every device with a signature block, one file each "
                              "in this existing folder; devices without one are skipped")
                 ->type_name("DIR");
    m_pName =
        pCommand
            ->add_option("--name", m_strPattern,
                         "With --all: the file names, from {tag}, {date} (ISO), {time} (hhmmss) "
                         "and {node}; a tag's characters a file name cannot hold become _")
            ->type_name("PATTERN")
            ->default_str(CFileNamePattern::DEFAULT);
    pCommand->add_flag("-y,--yes", m_bYes,
                       "Answer yes to the summary question (\"Do you want to upload now?\")");
    pCommand->add_flag("--incomplete", m_bIncomplete,
                       "Answer yes to \"Signature not complete.  Continue anyway?\"");
    CLI::Option* pTestMode = pCommand->add_flag(
        "--test-mode", m_bTestMode,
        "Answer yes to \"Can't find SIG_FLAGS.  Do you want to run in test mode?\"");
    pCommand->add_flag("-q,--quiet", m_bQuiet, "No progress and no last status line");
    CLI::Option* pJson =
        pCommand->add_flag("--json", m_bJson, "With --all: the round's report as JSON");
    pCommand->footer(
        "A question without its option is put to the user on a terminal (no by default) and "
        "answered no when standard input or standard error is not a terminal. Ctrl+C, SIGTERM "
        "and SIGHUP stop the upload as a failed read does: whole rows kept, the device closed, "
        "exit status 128 + the signal (130, 143, 129). A closed standard output or pipe gives "
        "status 6 once everything is closed; the file size limit is met as a full disk. A round "
        "writes new files only: a name taken in DIR, or a link, gets -2, -3 ...");
    CUploadHistory::AddOption(*pCommand);
    m_pName->needs(m_pAll);
    pJson->needs(m_pAll);
    pTestMode->excludes(m_pAll);
    return pCommand;
}

int CUploadSubcommand::Run(CConsole& console) {
    if (!CheckArguments(console)) {
        return ExitStatus(EExit::Usage);
    }
    if (m_pAll->count() > 0) {
        SRoundOptions options;
        options.strFolder = m_strFolder;
        options.strPattern = m_pName->count() > 0 ? m_strPattern : CFileNamePattern::DEFAULT;
        options.bYes = m_bYes;
        options.bIncomplete = m_bIncomplete;
        options.bQuiet = m_bQuiet;
        options.bJson = m_bJson;
        return ExitStatus(CUploadRound(console, options).Run());
    }
    return RunOne(console);
}

// TAG and FILE for one upload, neither with --all. An empty FILE is the Upload command's to
// report, as the dialog's empty edit box is.
bool CUploadSubcommand::CheckArguments(CConsole& console) const {
    const bool bAll = m_pAll->count() > 0;
    const bool bTag = m_pTag->count() > 0;
    const bool bFile = m_pFile->count() > 0;
    if (bAll ? !bTag && !bFile : bTag && bFile) {
        return true;
    }
    console.Err() << (bAll ? "nemra-cli upload: --all takes no TAG or FILE\n"
                           : "nemra-cli upload: TAG and FILE are needed, or --all DIR\n")
                  << "Run with --help for more information.\n";
    return false;
}

int CUploadSubcommand::RunOne(CConsole& console) {
    SAnswers answers;
    answers.eTestMode = m_bTestMode ? EAnswer::Yes : EAnswer::Ask;
    answers.eIncomplete = m_bIncomplete ? EAnswer::Yes : EAnswer::Ask;
    answers.eSummary = m_bYes ? EAnswer::Yes : EAnswer::Ask;
    CConsoleWindow window(console, answers);
    CBusConnection bus(window);
    if (!bus.Connect()) {
        return ExitStatus(console.Interrupted() ? StopExit(console.StopSignal()) : EExit::Bus);
    }
    if (console.Interrupted()) {
        return ExitStatus(StopExit(console.StopSignal()));
    }
    const std::vector<SDeviceEntry> devices = bus.WithTag(m_strTag);
    if (const std::optional<EExit> refused = RefuseChoice(console, bus, devices)) {
        return ExitStatus(*refused);
    }
    const SDeviceEntry& device = devices.front();
    CUploadCommand command(bus.Session(), window, console.Clock());
    CProgressLine progress(console, "");
    if (!m_bQuiet && console.ErrorIsTerminal()) {
        command.AddObserver(progress);
    }
    const SUploadResult result = command.Run({device.strLine, m_strFile, device.nIndex});
    CUploadHistory::Record(console, m_strFile, device.strTag, result);
    const int nStopSignal = console.Interrupted() ? console.StopSignal() : 0;
    ReportEnd(console, result, nStopSignal);
    if (!m_bQuiet && result.FileWritten()) {
        console.Out() << window.StatusText() << "\n" << std::flush;
    }
    return ExitStatus(ExitFor(result, nStopSignal));
}

// The library opens a device by its tag: a tag no record has, or two records have, cannot be
// uploaded as the user meant it.
std::optional<EExit> CUploadSubcommand::RefuseChoice(
    CConsole& console, const CBusConnection& bus, const std::vector<SDeviceEntry>& devices) const {
    const std::string strTag = CShownText::Escaped(m_strTag);
    if (devices.empty()) {
        console.Err() << "nemra-cli: no device " << strTag
                      << " on the bus; nemra-cli devices lists them\n";
        if (bus.ListFull()) {
            console.Err() << "nemra-cli: the bus listed " << bus.Devices().size()
                          << " devices, as many as one list call holds; a device past them "
                             "cannot be reached\n";
        }
        return EExit::NoDevice;
    }
    if (devices.size() > 1) {
        console.Err() << "nemra-cli: " << devices.size() << " devices on the bus have the tag "
                      << strTag << " (";
        for (std::size_t i = 0; i < devices.size(); ++i) {
            console.Err() << (i == 0 ? "" : ", ") << CShownText::Escaped(devices[i].strLine);
        }
        console.Err() << "); the library opens devices by tag, so none is uploaded\n";
        return EExit::SameTag;
    }
    return std::nullopt;
}

// What the window's messages leave unsaid: the rows a stop kept, the reason a file could not
// be made, a signature block that may lie past the listed blocks.
void CUploadSubcommand::ReportEnd(CConsole& console, const SUploadResult& result,
                                  int nStopSignal) const {
    if (result.eEnd == EUploadEnd::Stopped) {
        console.Err() << "nemra-cli: interrupted"
                      << (StopExit(nStopSignal) == EExit::Interrupted
                              ? std::string()
                              : std::string(" by ") + StopSignalName(nStopSignal))
                      << "; " << CShownText::Escaped(m_strFile) << " keeps the first "
                      << result.nRows << " of " << result.nCount << " samples\n";
    }
    if (result.eEnd == EUploadEnd::CantCreateFile) {
        console.Err() << "nemra-cli: " << CShownText::Escaped(m_strFile) << ": "
                      << result.strFileError << "\n";
    }
    if (result.bBlockListFull &&
        (result.eEnd == EUploadEnd::TestModeDeclined || result.bTestMode)) {
        console.Err() << "nemra-cli: the VFD listed " << CFieldbusSession::BLOCK_CAPACITY
                      << " blocks, as many as one list call holds; a signature block past "
                         "them cannot be reached\n";
    }
}

EExit CUploadSubcommand::ExitFor(const SUploadResult& result, int nStopSignal) {
    if (nStopSignal != 0) {
        return StopExit(nStopSignal);
    }
    switch (result.Outcome()) {
        case EUploadOutcome::Complete:
            return EExit::Ok;
        case EUploadOutcome::NotFinite:
            return EExit::NotFinite;
        case EUploadOutcome::NoSignatureBlock:
        case EUploadOutcome::Declined:
            return EExit::Declined;
        case EUploadOutcome::NoDevice:
            return EExit::NoDevice;
        case EUploadOutcome::NoFileName:
            return EExit::Usage;
        case EUploadOutcome::BusFailed:
            return EExit::Bus;
        case EUploadOutcome::FileFailed:
            return EExit::File;
        case EUploadOutcome::SamplesFailed:
            return EExit::Partway;
        case EUploadOutcome::Stopped:
            return EExit::Interrupted;
    }
    return EExit::Internal;
}
