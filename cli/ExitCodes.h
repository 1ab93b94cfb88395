// The console program's exit statuses and what each means: the one table that --help, the
// subcommands and the tests read.
#pragma once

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
    Interrupted = 130,  // as a shell reports a program ended by SIGINT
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
    {EExit::NoDevice, "no device with that tag on the bus"},
    {EExit::Bus, "bus or library failure: connecting, opening the device, reading its signature"},
    {EExit::Declined, "a question was answered no"},
    {EExit::File,
     "the file or standard output could not be written, or the round's folder is not one"},
    {EExit::Partway, "upload stopped partway by a failed bus call; the whole rows read are kept"},
    {EExit::RoundFailed, "a round left a signature device without its complete file"},
    {EExit::Unreadable,
     "analyze: a file could not be read as a signature; the others were analysed"},
    {EExit::Interrupted, "interrupted by Ctrl+C; the whole rows read are kept"},
};

inline int ExitStatus(EExit eCode) {
    return static_cast<int>(eCode);
}
