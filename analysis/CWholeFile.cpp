#include "analysis/CWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

int OpenNew(const std::string& strPath) {
    int nFd = -1;
    const errno_t nError =
        _sopen_s(&nFd, strPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (nError != 0) {
        errno = nError;
        return -1;
    }
    return nFd;
}

long long WriteSome(int nFd, const char* pBytes, std::size_t nSize) {
    return _write(nFd, pBytes, static_cast<unsigned>(nSize > (1u << 30) ? 1u << 30 : nSize));
}

bool Flush(int nFd) {
    return _commit(nFd) == 0;
}

int CloseFile(int nFd) {
    return _close(nFd);
}

int ProcessId() {
    return _getpid();
}

#else

int OpenNew(const std::string& strPath) {
    return open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                0666);
}

long long WriteSome(int nFd, const char* pBytes, std::size_t nSize) {
    return write(nFd, pBytes, nSize);
}

// A file system may report a full disk only here.
bool Flush(int nFd) {
    return fsync(nFd) == 0 || errno == EINVAL || errno == EROFS;
}

int CloseFile(int nFd) {
    return close(nFd);
}

int ProcessId() {
    return static_cast<int>(getpid());
}

#endif

std::string Reason(int nErrno) {
    return std::strerror(nErrno != 0 ? nErrno : EIO);
}

bool WriteAll(int nFd, const std::string& strBytes) {
    std::size_t nDone = 0;
    while (nDone < strBytes.size()) {
        errno = 0;
        const long long nWritten = WriteSome(nFd, strBytes.data() + nDone, strBytes.size() - nDone);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            if (errno == 0) {
                errno = ENOSPC;  // nothing written, no reason given: no room
            }
            return false;
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    return true;
}

// A new file in the target's folder, so the rename stays on one file system.
int OpenBeside(const std::filesystem::path& target, std::string& strTemp) {
    const std::filesystem::path folder = target.parent_path();
    for (int n = 0; n < 100; ++n) {
        const std::string strName = "." + target.filename().string() + "." +
                                    std::to_string(ProcessId()) + "-" + std::to_string(n) + ".part";
        strTemp = (folder.empty() ? std::filesystem::path(strName) : folder / strName).string();
        const int nFd = OpenNew(strTemp);
        if (nFd >= 0 || errno != EEXIST) {
            return nFd;
        }
    }
    return -1;
}

bool NameTaken(const std::string& strPath) {
    std::error_code error;
    return std::filesystem::symlink_status(strPath, error).type() !=
           std::filesystem::file_type::not_found;
}

// Only a regular file may be replaced: a rename over a device, a FIFO or a link would put a
// file where the system (or whoever made the link) expects something else.
bool HeldByOther(const std::string& strPath) {
    std::error_code error;
    const std::filesystem::file_type eType = std::filesystem::symlink_status(strPath, error).type();
    return eType != std::filesystem::file_type::not_found &&
           eType != std::filesystem::file_type::regular;
}

constexpr const char* NOT_REGULAR = "not a regular file; only a regular file is replaced";

// Gives the written file the target's name. Without bReplace a hard link makes the name only
// if it is free, with no moment between the look and the making.
CWholeFile::EResult TakeName(const std::string& strTemp, const std::string& strPath, bool bReplace,
                             std::string& strReason) {
    if (!bReplace) {
#ifndef _WIN32
        if (link(strTemp.c_str(), strPath.c_str()) == 0) {
            unlink(strTemp.c_str());
            return CWholeFile::EResult::Written;
        }
        const int nErrno = errno;
        // A file system without hard links is asked by name instead.
        if (nErrno != EPERM && nErrno != ENOTSUP && nErrno != EOPNOTSUPP && nErrno != ENOSYS) {
            strReason = Reason(nErrno);
            return nErrno == EEXIST ? CWholeFile::EResult::NameTaken : CWholeFile::EResult::Failed;
        }
#endif
        if (NameTaken(strPath)) {
            strReason = Reason(EEXIST);
            return CWholeFile::EResult::NameTaken;
        }
    }
    // Looked at again: something else may have taken the name while the bytes were written.
    if (HeldByOther(strPath)) {
        strReason = NOT_REGULAR;
        return CWholeFile::EResult::NotRegular;
    }
    std::error_code error;
    std::filesystem::rename(strTemp, strPath, error);
    if (error) {
        strReason = error.message();
        return CWholeFile::EResult::Failed;
    }
    return CWholeFile::EResult::Written;
}

}  // namespace

CWholeFile::EResult CWholeFile::Write(const std::string& strPath, const std::string& strBytes,
                                      bool bReplace, std::string& strReason) {
    if (HeldByOther(strPath)) {
        strReason = NOT_REGULAR;
        return EResult::NotRegular;
    }
    if (!bReplace && NameTaken(strPath)) {
        strReason = Reason(EEXIST);
        return EResult::NameTaken;
    }
    std::string strTemp;
    const int nFd = OpenBeside(std::filesystem::path(strPath), strTemp);
    if (nFd < 0) {
        strReason = Reason(errno);
        return EResult::Failed;
    }
    bool bWhole = WriteAll(nFd, strBytes) && Flush(nFd);
    int nErrno = errno;
    if (CloseFile(nFd) != 0 && bWhole) {
        bWhole = false;
        nErrno = errno;
    }
    // What the folder holds under the new name must be every byte written.
    struct stat info {};
    errno = 0;
    if (bWhole && (stat(strTemp.c_str(), &info) != 0 ||
                   static_cast<std::size_t>(info.st_size) != strBytes.size())) {
        bWhole = false;
        nErrno = errno != 0 ? errno : EIO;
    }
    if (!bWhole) {
        std::remove(strTemp.c_str());
        strReason = Reason(nErrno);
        return EResult::Failed;
    }
    const EResult eResult = TakeName(strTemp, strPath, bReplace, strReason);
    if (eResult != EResult::Written) {
        std::remove(strTemp.c_str());
    }
    return eResult;
}
