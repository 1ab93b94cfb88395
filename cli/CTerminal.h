// What the console program needs from the operating system beyond standard C++: whether a
// standard stream is a terminal, and Ctrl+C turned into a flag the upload loop looks at.
#pragma once

class CTerminal {
public:
    static bool InputIsTerminal();
    static bool ErrorIsTerminal();

    // From now on Ctrl+C sets the flag instead of ending the program; a second one ends it.
    static void WatchInterrupt();
    static bool Interrupted();
};
