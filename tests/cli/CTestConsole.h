// A console for the program's tests: strings for output, errors and the typed answers, the
// terminal flags as the test sets them, and Ctrl+C after a given number of looks.
#pragma once

#include <csignal>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CConsole.h"

class CTestConsole : public CConsole {
public:
    std::ostream& Out() override { return m_out; }
    std::ostream& Err() override { return m_err; }
    std::optional<std::string> ReadLine() override {
        if (m_typed.empty()) {
            return std::nullopt;
        }
        std::string strLine = m_typed.front();
        m_typed.pop_front();
        return strLine;
    }
    bool InputIsTerminal() const override { return m_bInputTerminal; }
    bool ErrorIsTerminal() const override { return m_bErrorTerminal; }
    bool Interrupted() const override {
        return m_nInterruptAfter >= 0 && m_nLooks++ >= m_nInterruptAfter;
    }
    int StopSignal() const override { return m_nSignal; }

    std::string OutText() const { return m_out.str(); }
    std::string ErrText() const { return m_err.str(); }

    std::deque<std::string> m_typed;
    bool m_bInputTerminal = false;
    bool m_bErrorTerminal = false;
    int m_nInterruptAfter = -1;  // looks at the flag before Ctrl+C; -1: never
    int m_nSignal = SIGINT;      // the signal that stops it then

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    mutable int m_nLooks = 0;
};

// Runs nemra-cli in this process with these arguments; returns its exit status.
int RunCli(const std::vector<std::string>& args, CTestConsole& console);
