// A console for the benchmark's runs of nemra-cli: output and errors kept in memory and
// emptied between runs, no input, and standard error a terminal or not as the run asks.
#pragma once

#include <sstream>
#include <string>

#include "cli/CConsole.h"
#include "platform/CSystemClock.h"

class CBenchConsole : public CConsole {
public:
    explicit CBenchConsole(bool bErrorTerminal) : m_bErrorTerminal(bErrorTerminal) {}

    std::ostream& Out() override { return m_out; }
    std::ostream& Err() override { return m_err; }
    std::optional<std::string> ReadLine() override { return std::nullopt; }
    bool InputIsTerminal() const override { return false; }
    bool ErrorIsTerminal() const override { return m_bErrorTerminal; }
    bool Interrupted() const override { return false; }
    int StopSignal() const override { return 0; }
    const CClock& Clock() const override { return CSystemClock::Instance(); }

    std::string ErrText() const { return m_err.str(); }
    void Clear() {
        m_out.str("");
        m_err.str("");
    }

private:
    bool m_bErrorTerminal;
    std::ostringstream m_out;
    std::ostringstream m_err;
};
