#include "cli/CStandardConsole.h"

#include <cstdio>
#include <iostream>

#include "cli/CTerminal.h"
#include "platform/CSystemClock.h"

// Standard output through a buffer of its own, which knows why a write failed; the
// descriptor is 1 on both systems.
CStandardConsole::CStandardConsole() : m_outBuffer(1), m_out(&m_outBuffer) {
    CTerminal::HoldStandardStreams();
    CTerminal::WatchStopSignals();
}

std::ostream& CStandardConsole::Out() {
    return m_out;
}

std::string CStandardConsole::OutErrorText() const {
    return m_outBuffer.ErrorText();
}

std::ostream& CStandardConsole::Err() {
    return std::cerr;
}

std::optional<std::string> CStandardConsole::ReadLine() {
    std::string strLine;
    if (!std::getline(std::cin, strLine) || CTerminal::Interrupted()) {
        std::cin.clear();
        std::clearerr(stdin);
        return std::nullopt;
    }
    return strLine;
}

bool CStandardConsole::InputIsTerminal() const {
    return CTerminal::InputIsTerminal();
}

bool CStandardConsole::ErrorIsTerminal() const {
    return CTerminal::ErrorIsTerminal();
}

bool CStandardConsole::Interrupted() const {
    return CTerminal::Interrupted();
}

int CStandardConsole::StopSignal() const {
    return CTerminal::StopSignal();
}

const CClock& CStandardConsole::Clock() const {
    return CSystemClock::Instance();
}
