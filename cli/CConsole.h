// The console the program talks through: output, errors, typed answers, and whether each end is
// a terminal, and the clock. Tests give it strings and a clock of their own; the program gives it
// the process's own streams and the machine's clock.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/CClock.h"

class CConsole {
public:
    virtual ~CConsole() = default;

    virtual std::ostream& Out() = 0;
    // The system's reason when a write to Out() failed.
    virtual std::string OutErrorText() const { return "write error"; }
    virtual std::ostream& Err() = 0;
    // A line typed in, without its end; none at the end of input or once interrupted.
    virtual std::optional<std::string> ReadLine() = 0;

    virtual bool InputIsTerminal() const = 0;
    virtual bool ErrorIsTerminal() const = 0;
    // The user asked the program to stop (Ctrl+C, SIGTERM, SIGHUP).
    virtual bool Interrupted() const = 0;
    // Which signal asked it, once Interrupted() is true.
    virtual int StopSignal() const = 0;
    // The clock every part of the program reads.
    virtual const CClock& Clock() const = 0;
};
