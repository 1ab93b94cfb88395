// What went wrong with the store, in words a technician can act on, and of which kind, so a
// caller can tell a busy or lost server from a damaged file.
#pragma once

#include <stdexcept>
#include <string>

enum class EHistoryFault {
    Url,        // not a store address we know, or one carrying a password
    Open,       // cannot be opened or reached
    NotAStore,  // a file or database of another program, or damaged
    Newer,      // written by a newer Nemra
    ReadOnly,   // may be read, not written
    Full,       // no room left
    Busy,       // still locked by another program after the wait
    Lost,       // the server went away
    Duplicate,  // a unique key met twice (handled inside the store)
    Failed,     // any other failed call
};

class CHistoryError : public std::runtime_error {
public:
    CHistoryError(EHistoryFault eFault, const std::string& strText)
        : std::runtime_error(strText), m_eFault(eFault) {}

    EHistoryFault Fault() const { return m_eFault; }

private:
    EHistoryFault m_eFault;
};
