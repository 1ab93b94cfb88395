#include "cli/CTerminal.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

volatile std::sig_atomic_t g_nStopSignal = 0;

extern "C" void OnStopSignal(int nSignal) {
    if (g_nStopSignal == 0) {
        g_nStopSignal = nSignal;
    }
}

}  // namespace

#ifdef _WIN32

bool CTerminal::InputIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

bool CTerminal::ErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void CTerminal::HoldStandardStreams() {}

void CTerminal::WatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

#else

bool CTerminal::InputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool CTerminal::ErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

// Opened for reading only: a write to it fails as a write to the closed stream would.
void CTerminal::HoldStandardStreams() {
    for (int nFd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(nFd, F_GETFD) == -1 && errno == EBADF) {
            const int nHeld = open("/dev/null", O_RDONLY);
            if (nHeld >= 0 && nHeld != nFd) {
                dup2(nHeld, nFd);
                close(nHeld);
            }
        }
    }
}

// Not restarted, so a question waiting for its answer returns at once; reset after the first,
// so a second signal ends a program stuck in a library call. A signal the program was started
// with ignored (Ctrl+C for a background job of a script, SIGHUP under nohup) stays ignored.
void CTerminal::WatchStopSignals() {
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        if (sigaction(nSignal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(nSignal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

bool CTerminal::Interrupted() {
    return g_nStopSignal != 0;
}

int CTerminal::StopSignal() {
    return g_nStopSignal;
}
