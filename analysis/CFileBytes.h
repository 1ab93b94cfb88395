// A whole file read into memory from whatever its name opens: a regular file, a pipe, a FIFO, a
// device. Reading stops at a bound, so /dev/zero or a huge file costs no more than the bound; a
// folder is refused before anything is read; a FIFO without a writer reads as empty, and a
// stream that goes quiet for a while is given up, so nothing waits for ever.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

class CFileBytes {
public:
    enum class EResult { Read, CannotOpen, Folder, CannotRead, TooLarge, Quiet };

    static constexpr std::chrono::seconds QUIET_LIMIT{10};

    // strBytes gets the file's bytes when the result is Read; strReason the system's reason
    // for CannotOpen and CannotRead.
    static EResult Read(const std::string& strPath, std::size_t nMaxBytes, std::string& strBytes,
                        std::string& strReason);
};
