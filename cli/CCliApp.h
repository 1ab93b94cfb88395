// nemra-cli's command line: the program's options, its subcommands and their exit statuses.
#pragma once

#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/CSubcommand.h"

class CConsole;

class CCliApp {
public:
    static constexpr const char* VERSION = "1.0.0.1";

    CCliApp();

    // Parses the arguments (argv[0] is the program's name) and runs the chosen subcommand.
    int Run(int argc, const char* const* argv, CConsole& console);

private:
    int ReportParseError(const CLI::ParseError& error, CConsole& console) const;
    static std::string ExitCodesText();

    CLI::App m_parser;
    std::vector<std::unique_ptr<CSubcommand>> m_subcommands;
    std::vector<CLI::App*> m_registered;
};
