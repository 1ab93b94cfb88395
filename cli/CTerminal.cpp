#include "cli/CTerminal.h"

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

volatile std::sig_atomic_t g_bInterrupted = 0;

extern "C" void OnInterrupt(int) {
    g_bInterrupted = 1;
}

}  // namespace

#ifdef _WIN32

bool CTerminal::InputIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

bool CTerminal::ErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void CTerminal::WatchInterrupt() {
    std::signal(SIGINT, OnInterrupt);
}

#else

bool CTerminal::InputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool CTerminal::ErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

// Not restarted, so a question waiting for its answer returns at once; reset after the first,
// so a second Ctrl+C ends a program stuck in a library call. A program started with Ctrl+C
// ignored (a background job of a script) keeps ignoring it.
void CTerminal::WatchInterrupt() {
    struct sigaction inherited {};
    if (sigaction(SIGINT, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
}

#endif

bool CTerminal::Interrupted() {
    return g_bInterrupted != 0;
}
