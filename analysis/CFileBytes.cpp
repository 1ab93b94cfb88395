#include "analysis/CFileBytes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <filesystem>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

CFileBytes::EResult CFileBytes::Read(const std::string& strPath, std::size_t nMaxBytes,
                                     std::string& strBytes, std::string& strReason) {
    strBytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(strPath, error)) {
        return EResult::Folder;
    }
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        strReason = std::strerror(errno);
        return EResult::CannotOpen;
    }
    char buffer[1 << 16];
    std::size_t nRead;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0) {
        if (strBytes.size() + nRead > nMaxBytes) {
            std::fclose(pFile);
            strBytes.clear();
            return EResult::TooLarge;
        }
        strBytes.append(buffer, nRead);
    }
    const bool bFailed = std::ferror(pFile) != 0;
    const int nErrno = errno;
    std::fclose(pFile);
    if (bFailed) {
        strReason = std::strerror(nErrno != 0 ? nErrno : EIO);
        strBytes.clear();
        return EResult::CannotRead;
    }
    return EResult::Read;
}

#else

namespace {

class CDescriptor {
public:
    explicit CDescriptor(int nFd) : m_nFd(nFd) {}
    ~CDescriptor() {
        if (m_nFd >= 0) {
            close(m_nFd);
        }
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

// Waits for a pipe or device to have something to read; false when it stays quiet too long.
bool AwaitInput(int nFd) {
    pollfd poll_fd{nFd, POLLIN, 0};
    const int nMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(CFileBytes::QUIET_LIMIT).count());
    int nReady;
    do {
        nReady = poll(&poll_fd, 1, nMs);
    } while (nReady < 0 && errno == EINTR);
    return nReady > 0;
}

}  // namespace

CFileBytes::EResult CFileBytes::Read(const std::string& strPath, std::size_t nMaxBytes,
                                     std::string& strBytes, std::string& strReason) {
    strBytes.clear();
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    CDescriptor fd(open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        strReason = std::strerror(errno);
        return errno == EISDIR ? EResult::Folder : EResult::CannotOpen;
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) {
        strReason = std::strerror(errno);
        return EResult::CannotRead;
    }
    if (S_ISDIR(info.st_mode)) {
        return EResult::Folder;
    }
    const bool bRegular = S_ISREG(info.st_mode);
    if (bRegular && static_cast<std::uintmax_t>(info.st_size) > nMaxBytes) {
        return EResult::TooLarge;
    }
    if (bRegular) {
        strBytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    // The reads stay non-blocking: a FIFO without a writer reads as at its end, and a stream
    // with nothing yet is waited for with a limit.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t nRead = read(fd.Get(), buffer, sizeof buffer);
        if (nRead == 0) {
            return EResult::Read;
        }
        if (nRead < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!AwaitInput(fd.Get())) {
                    strBytes.clear();
                    return EResult::Quiet;
                }
                continue;
            }
            strReason = std::strerror(errno);
            strBytes.clear();
            return errno == EISDIR ? EResult::Folder : EResult::CannotRead;
        }
        if (strBytes.size() + static_cast<std::size_t>(nRead) > nMaxBytes) {
            strBytes.clear();
            return EResult::TooLarge;
        }
        strBytes.append(buffer, static_cast<std::size_t>(nRead));
    }
}

#endif
