#include "cli/CStandardConsole.h"

#include <cstdio>
#include <iostream>

#include "cli/CTerminal.h"
#include "platform/CSystemClock.h"

CStandardConsole::CStandardConsole() {
    CTerminal::WatchInterrupt();
}

std::ostream& CStandardConsole::Out() {
    return std::cout;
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

const CClock& CStandardConsole::Clock() const {
    return CSystemClock::Instance();
}
