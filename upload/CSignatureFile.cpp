#include "upload/CSignatureFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "upload/CTextFormat.h"
#include "upload/SignatureFlags.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// Windows locks by sharing mode: no one else may write while the file is open.
int OpenForWriting(const std::string& strPath, EFileCreation eCreation, bool& bLocked) {
    int nFlags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT;
    if (eCreation != EFileCreation::Replace) {
        nFlags |= _O_EXCL;
    }
    int nFd = -1;
    const errno_t nError =
        _sopen_s(&nFd, strPath.c_str(), nFlags, _SH_DENYWR, _S_IREAD | _S_IWRITE);
    bLocked = false;
    if (nError != 0) {
        // A sharing violation comes as EACCES too; a writable file that cannot be opened for
        // writing is one another program holds.
        struct stat info {};
        bLocked = nError == EACCES && stat(strPath.c_str(), &info) == 0 &&
                  (info.st_mode & S_IFMT) == S_IFREG && (info.st_mode & _S_IWRITE) != 0;
        errno = nError;
        return -1;
    }
    return nFd;
}

long long WriteSome(int nFd, const char* pBytes, std::size_t nSize) {
    return _write(nFd, pBytes, static_cast<unsigned>(nSize));
}

bool Truncate(int nFd, std::uintmax_t nSize) {
    return _chsize_s(nFd, static_cast<long long>(nSize)) == 0;
}

int CloseFile(int nFd) {
    return _close(nFd);
}

#else

// An advisory lock, as every writer of these files takes it; a file system without locks
// leaves the file unlocked rather than unwritable.
int OpenForWriting(const std::string& strPath, EFileCreation eCreation, bool& bLocked) {
    // Not blocking, so a FIFO nobody reads fails (ENXIO) instead of waiting for a reader.
    int nFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (eCreation != EFileCreation::Replace) {
        nFlags |= O_EXCL | O_NOFOLLOW;
    }
    const int nFd = open(strPath.c_str(), nFlags, 0666);
    bLocked = false;
    if (nFd < 0) {
        return -1;
    }
    fcntl(nFd, F_SETFL, fcntl(nFd, F_GETFL) & ~O_NONBLOCK);
    if (flock(nFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(nFd);
        bLocked = true;
        errno = EWOULDBLOCK;
        return -1;
    }
    return nFd;
}

long long WriteSome(int nFd, const char* pBytes, std::size_t nSize) {
    return write(nFd, pBytes, nSize);
}

bool Truncate(int nFd, std::uintmax_t nSize) {
    return ftruncate(nFd, static_cast<off_t>(nSize)) == 0;
}

int CloseFile(int nFd) {
    return close(nFd);
}

#endif

}  // namespace

CSignatureFile::~CSignatureFile() {
    Close();
}

bool CSignatureFile::Create(const std::string& strPath, EFileCreation eCreation) {
    Close();
    // Another program may take a name between a look at it and this create: only the
    // exclusive create itself tells which name is free.
    for (int n = 1; n <= MAX_NAME_NUMBER; ++n) {
        if (Open(NumberedName(strPath, n), eCreation)) {
            return true;
        }
        if (eCreation != EFileCreation::NextFree || m_nErrno != EEXIST) {
            return false;
        }
    }
    m_strPath = strPath;
    m_strError = "every name up to " + NumberedName(strPath, MAX_NAME_NUMBER) + " is taken";
    return false;
}

std::string CSignatureFile::NumberedName(const std::string& strPath, int nNumber) {
    if (nNumber <= 1) {
        return strPath;
    }
    const std::string::size_type nNameStart = strPath.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    const std::string::size_type nName = nNameStart == std::string::npos ? 0 : nNameStart + 1;
    const std::string::size_type nDot = strPath.rfind('.');
    const std::string::size_type nStemEnd =
        nDot == std::string::npos || nDot <= nName ? strPath.size() : nDot;
    return strPath.substr(0, nStemEnd) + "-" + std::to_string(nNumber) + strPath.substr(nStemEnd);
}

bool CSignatureFile::Open(const std::string& strPath, EFileCreation eCreation) {
    m_strPath = strPath;
    m_bFailed = false;
    m_bLocked = false;
    m_nErrno = 0;
    m_strError.clear();
    m_nWholeBytes = 0;
    m_nFd = OpenForWriting(strPath, eCreation, m_bLocked);
    if (m_nFd < 0) {
        m_nErrno = errno;
        if (m_bLocked) {
            m_strError = "another program is writing it";
        }
        return false;
    }
    // Emptied only once locked, so a file another program is writing keeps its rows.
    struct stat info {};
    m_bRegular = fstat(m_nFd, &info) == 0 && (info.st_mode & S_IFMT) == S_IFREG;
    m_nDevice = static_cast<std::uintmax_t>(info.st_dev);
    m_nInode = static_cast<std::uintmax_t>(info.st_ino);
    if (m_bRegular && !Truncate(m_nFd, 0)) {
        m_nErrno = errno;
        CloseFile(m_nFd);
        m_nFd = -1;
        return false;
    }
    return true;
}

bool CSignatureFile::WriteHeader(std::uint8_t nFlags, const SDate& date) {
    m_bPressure = (nFlags & SIGFLAG_PRESSURE) != 0;
    std::string strHeader = "Pelto 7200 ";
    strHeader += (nFlags & SIGFLAG_RAMP) != 0 ? "ramp " : "step ";
    strHeader += "signature\r\n";
    strHeader += "1.0\r\n";
    CTextFormat::AppendTwoDigits(strHeader, date.nMonth);
    strHeader += '/';
    CTextFormat::AppendTwoDigits(strHeader, date.nDay);
    strHeader += '/';
    CTextFormat::AppendTwoDigits(strHeader, date.nYear % 100);
    strHeader += "\r\n";
    strHeader += "0.0\r\n";
    strHeader += "Kestrio\r\n";
    strHeader += "\"Time\",\"Command\",\"Position\"";
    if (m_bPressure) {
        strHeader += ",\"Top pressure\",\"Bottom pressure\"";
    }
    strHeader += "\r\n";
    return Write(strHeader);
}

// The product of two singles, formed in double.
void CSignatureFile::BeginRow(float fSampleTime, int nIndex) {
    m_dRowTime = static_cast<double>(fSampleTime) * static_cast<double>(static_cast<float>(nIndex));
    m_strRow.clear();
    CTextFormat::AppendFixed(m_strRow, m_dRowTime, 2);
    m_strRow += ',';
}

bool CSignatureFile::EndRow(const SSignatureSample& sample) {
    CTextFormat::AppendFixed(m_strRow, sample.fCommand, 3);
    m_strRow += ',';
    CTextFormat::AppendFixed(m_strRow, sample.fPosition, 3);
    if (m_bPressure) {
        m_strRow += ',';
        CTextFormat::AppendFixed(m_strRow, sample.fTopPressure, 3);
        m_strRow += ',';
        CTextFormat::AppendFixed(m_strRow, sample.fBottomPressure, 3);
    }
    m_strRow += "\r\n";
    return Write(m_strRow);
}

// A write that failed part way may have left a piece of a row: it is cut back to whole rows
// through the descriptor, before it is closed.
bool CSignatureFile::Close() {
    if (m_nFd < 0) {
        return !m_bFailed;
    }
    if (m_bFailed && m_bRegular) {
        Truncate(m_nFd, m_nWholeBytes);
    }
    if (CloseFile(m_nFd) != 0 && !m_bFailed) {
        Fail(errno);
    }
    m_nFd = -1;
    if (!m_bFailed && m_bRegular) {
        m_bLost = !CheckClosedFile();
    }
    return !m_bFailed;
}

std::string CSignatureFile::ErrorText() const {
    return m_strError.empty() ? std::strerror(m_nErrno) : m_strError;
}

bool CSignatureFile::Write(const std::string& strBytes) {
    if (m_nFd < 0 || m_bFailed) {
        return false;
    }
    std::size_t nDone = 0;
    while (nDone < strBytes.size()) {
        errno = 0;
        const long long nWritten =
            WriteSome(m_nFd, strBytes.data() + nDone, strBytes.size() - nDone);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            return Fail(errno != 0 ? errno : EIO);
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    m_nWholeBytes += strBytes.size();
    return true;
}

bool CSignatureFile::Fail(int nErrno) {
    m_bFailed = true;
    m_nErrno = nErrno;
    return false;
}

// The name must still lead to the file written, with every byte: a folder removed during the
// upload takes the name along while the writes go on succeeding.
bool CSignatureFile::CheckClosedFile() {
    struct stat info {};
    if (stat(m_strPath.c_str(), &info) != 0) {
        return Fail(errno);
    }
#ifndef _WIN32  // the C runtime there has no file numbers to compare
    if (static_cast<std::uintmax_t>(info.st_dev) != m_nDevice ||
        static_cast<std::uintmax_t>(info.st_ino) != m_nInode) {
        m_strError = "another file has taken its name";
        return Fail(0);
    }
#endif
    if (static_cast<std::uintmax_t>(info.st_size) != m_nWholeBytes) {
        m_strError = "it holds " + std::to_string(info.st_size) + " bytes, not the " +
                     std::to_string(m_nWholeBytes) + " written";
        return Fail(0);
    }
    return true;
}
