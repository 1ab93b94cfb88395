// The console program's exit statuses and what each means: the one table that --help, the
// subcommands and the tests read.
#pragma once

#include <csignal>

enum class EExit : int {
    Ok = 0,
    Internal = 1,
    Usage = 2,
    NoDevice = 3,
    Bus = 4,
    Declined = 5,
    File = 6,
    Partway = 7,
    RoundFailed = 8,
    Unreadable = 9,
    History = 10,
    SameTag = 11,
    NotFinite = 12,
    // 128 + the signal, as a shell reports a program the signal ended.
    Hangup = 129,
    Interrupted = 130,
    Terminated = 143,
};

struct SExitCodeText {
    EExit eCode;
    const char* pszMeaning;
};

inline constexpr SExitCodeText EXIT_CODE_TEXTS[] = {
    {EExit::Ok, "done: the devices listed, \"Upload Complete.\", or every file analysed"},
    {EExit::Internal, "an unexpected error inside the program"},
    {EExit::Usage,
     "usage error: unknown option, missing or surplus argument, bad pattern, empty name, a "
     "valve sheet refused"},
    {EExit::NoDevice, "no device with that tag among the devices the bus lists"},
    {EExit::Bus, "bus or library failure: connecting, opening the device, reading its signature"},
    {EExit::Declined, "a question was answered no"},
    {EExit::File,
     "the file or standard output could not be written (a full disk, the file size limit, a "
     "closed pipe), another program is writing the file, the file was gone or changed once "
     "closed, the round's folder is not one, or history get or export found the name taken "
     "(--force replaces it)"},
    {EExit::Partway, "upload stopped partway by a failed bus call; the whole rows read are kept"},
    {EExit::RoundFailed, "a round left a signature device without its complete file"},
    {EExit::Unreadable,
     "analyze, history import: a file could not be read as a signature; the others were "
     "analysed or imported"},
    {EExit::History,
     "history: the store could not be opened, read or written, or has no such signature; "
     "nothing half-written is left in it"},
    {EExit::SameTag,
     "two or more devices on the bus have that tag; the library opens devices by tag, so none "
     "is uploaded"},
    {EExit::NotFinite,
     "the file is whole, but the device gave a value that is not a finite number, or a sample "
     "time that is not above 0 or too short for the file's times to show; the file holds them as "
     "given"},
    {EExit::Hangup, "SIGHUP: as Ctrl+C"},
    {EExit::Interrupted, "interrupted by Ctrl+C (SIGINT); the whole rows read are kept"},
    {EExit::Terminated, "SIGTERM: as Ctrl+C"},
};

inline int ExitStatus(EExit eCode) {
    return static_cast<int>(eCode);
}

// The status for a stop asked by this signal.
inline EExit StopExit(int nSignal) {
    switch (nSignal) {
        case SIGTERM:
            return EExit::Terminated;
#ifdef SIGHUP
        case SIGHUP:
            return EExit::Hangup;
#endif
        default:
            break;
    }
    return EExit::Interrupted;
}

inline bool IsStopExit(int nStatus) {
    return nStatus == ExitStatus(EExit::Hangup) || nStatus == ExitStatus(EExit::Interrupted) ||
           nStatus == ExitStatus(EExit::Terminated);
}

// The signal's name for a message: "Ctrl+C", "SIGTERM", "SIGHUP".
inline const char* StopSignalName(int nSignal) {
    switch (StopExit(nSignal)) {
        case EExit::Terminated:
            return "SIGTERM";
        case EExit::Hangup:
            return "SIGHUP";
        default:
            break;
    }
    return "Ctrl+C";
}
