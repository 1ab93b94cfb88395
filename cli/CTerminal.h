// What the console program needs from the operating system beyond standard C++: whether a
// standard stream is a terminal, and the signals that ask it to stop turned into a flag the
// upload loop looks at.
#pragma once

class CTerminal {
public:
    static bool InputIsTerminal();
    static bool ErrorIsTerminal();

    // A closed standard stream gets a descriptor that refuses every write, so no file the
    // program opens later takes its number and the messages meant for it.
    static void HoldStandardStreams();
    // From now on Ctrl+C (SIGINT), SIGTERM and SIGHUP set the flag instead of ending the
    // program; a second one ends it. A write to a closed pipe fails with EPIPE, and one past the
    // file size limit with EFBIG, rather than killing the program.
    static void WatchStopSignals();
    static bool Interrupted();
    // The first signal that asked the program to stop, or 0.
    static int StopSignal();
};
