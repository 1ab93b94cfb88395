#include "cli/CCliApp.h"

#include <cstdio>
#include <exception>
#include <sstream>

#include "analysis/CShownText.h"
#include "cli/CConsole.h"
#include "cli/ExitCodes.h"
#include "cli/Subcommands.h"

CCliApp::CCliApp()
    : m_parser(
          "Pelto 7200 Signature Upload from the command line: lists the devices on the "
          "first fieldbus interface and uploads their valve signatures into .sig files.",
          "nemra-cli"),
      m_subcommands(AllSubcommands()) {
    m_parser.set_version_flag("--version", VERSION);
    m_parser.require_subcommand(1);
    m_parser.footer(ExitCodesText());
    for (const std::unique_ptr<CSubcommand>& pSubcommand : m_subcommands) {
        m_registered.push_back(pSubcommand->Register(m_parser));
    }
}

int CCliApp::Run(int argc, const char* const* argv, CConsole& console) {
    try {
        m_parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return ReportParseError(error, console);
    }
    int nStatus = ExitStatus(EExit::Usage);
    try {
        for (std::size_t i = 0; i < m_registered.size(); ++i) {
            if (m_registered[i]->parsed()) {
                nStatus = m_subcommands[i]->Run(console);
            }
        }
    } catch (const std::exception& error) {
        console.Err() << "nemra-cli: " << CShownText::Escaped(error.what()) << "\n";
        return ExitStatus(EExit::Internal);
    }
    // A list, a report or a status line that did not reach its reader (a closed or broken pipe,
    // a full disk) is a file error; the device and the session are closed by now. Only a stop
    // signal says more.
    if (!console.Out().flush() && !IsStopExit(nStatus)) {
        console.Err() << "nemra-cli: standard output could not be written: "
                      << console.OutErrorText() << "\n";
        return ExitStatus(EExit::File);
    }
    return nStatus;
}

// Help asked of the program itself lists every subcommand with all its options; help asked of
// a subcommand shows that one.
int CCliApp::ReportParseError(const CLI::ParseError& error, CConsole& console) const {
    const bool bHelp = dynamic_cast<const CLI::CallForHelp*>(&error) != nullptr;
    if (bHelp && m_parser.get_subcommands().empty()) {
        console.Out() << m_parser.help("", CLI::AppFormatMode::All);
        return ExitStatus(EExit::Ok);
    }
    std::ostringstream out;
    std::ostringstream err;
    const int nCode = m_parser.exit(error, out, err);
    // The parser's messages repeat what was typed.
    console.Out() << CShownText::EscapedMessage(out.str());
    console.Err() << CShownText::EscapedMessage(err.str());
    return nCode == 0 ? ExitStatus(EExit::Ok) : ExitStatus(EExit::Usage);
}

std::string CCliApp::ExitCodesText() {
    std::string strText = "Exit status:\n";
    for (const SExitCodeText& code : EXIT_CODE_TEXTS) {
        char number[8];
        std::snprintf(number, sizeof(number), "%5d", ExitStatus(code.eCode));
        strText += std::string(number) + "  " + code.pszMeaning + "\n";
    }
    return strText;
}
