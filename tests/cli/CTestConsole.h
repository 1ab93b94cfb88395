// A console for the program's tests: strings for output, errors and the typed answers, the
// terminal flags as the test sets them, Ctrl+C after a given number of looks, and a test clock.
#pragma once

#include <csignal>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CTestClock.h"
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
        if (m_onLook) {
            m_onLook(m_nLooks);
        }
        const int nLook = m_nLooks++;
        return m_nInterruptAfter >= 0 && nLook >= m_nInterruptAfter;
    }
    int StopSignal() const override { return m_nSignal; }
    const CClock& Clock() const override { return m_clock; }

    std::string OutText() const { return m_out.str(); }
    std::string ErrText() const { return m_err.str(); }

    std::deque<std::string> m_typed;
    bool m_bInputTerminal = false;
    bool m_bErrorTerminal = false;
    int m_nInterruptAfter = -1;  // looks at the flag before Ctrl+C; -1: never
    int m_nSignal = SIGINT;      // the signal that stops it then
    CTestClock m_clock;
    // Called at every look with the number of looks before it, e.g. to pull a folder away
    // in the middle of an upload.
    std::function<void(int)> m_onLook;

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    mutable int m_nLooks = 0;
};

// Runs nemra-cli in this process with these arguments; returns its exit status.
int RunCli(const std::vector<std::string>& args, CTestConsole& console);
