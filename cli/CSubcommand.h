// One subcommand of nemra-cli: it adds its options to the parser, then runs once they are read.
#pragma once

#include <CLI/CLI.hpp>

class CConsole;

class CSubcommand {
public:
    virtual ~CSubcommand() = default;

    // Adds the subcommand, with its arguments and options, below the program's parser.
    virtual CLI::App* Register(CLI::App& program) = 0;
    // Runs the subcommand the command line chose; returns the exit status.
    virtual int Run(CConsole& console) = 0;
};
