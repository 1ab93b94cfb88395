// The signature file: six header lines, then one CRLF row per sample, written as each sample
// arrives. Each row goes out in one write, and a failed write is cut back to whole rows. The
// file is locked while it is written, so a second writer is refused rather than interleaved,
// and it is checked once closed: a file gone with its folder, or replaced, is no success.
#pragma once

#include <cstdint>
#include <string>

#include "platform/CClock.h"
#include "upload/FileCreation.h"
#include "upload/SSignatureSample.h"

class CSignatureFile {
public:
    CSignatureFile() = default;
    ~CSignatureFile();
    CSignatureFile(const CSignatureFile&) = delete;
    CSignatureFile& operator=(const CSignatureFile&) = delete;

    // The highest number NextFree tries before giving up.
    static constexpr int MAX_NAME_NUMBER = 999;

    // Creates the file for writing only, as eCreation says; Path() is the name it got.
    bool Create(const std::string& strPath, EFileCreation eCreation = EFileCreation::Replace);
    bool WriteHeader(std::uint8_t nFlags, const SDate& date);
    // A row in two pieces: the time when the sample has been read, the values once final.
    void BeginRow(float fSampleTime, int nIndex);
    bool EndRow(const SSignatureSample& sample);
    // The latest row's time and bytes, CRLF included.
    double RowTime() const { return m_dRowTime; }
    const std::string& RowText() const { return m_strRow; }
    // False when closing fails, an earlier write failed, or the name no longer holds what was
    // written.
    bool Close();

    const std::string& Path() const { return m_strPath; }
    // The path with "-N" before the file name's extension: out.sig, out-2.sig, out-3.sig ...
    static std::string NumberedName(const std::string& strPath, int nNumber);

    // The system's reason for the first failure.
    std::string ErrorText() const;
    // Create failed because another program is writing the file.
    bool Locked() const { return m_bLocked; }
    // Close found the name no longer leads to the bytes written: gone with its folder, taken
    // by another file, or cut.
    bool Lost() const { return m_bLost; }

private:
    bool Write(const std::string& strBytes);
    bool Open(const std::string& strPath, EFileCreation eCreation);
    bool Fail(int nErrno);
    bool CheckClosedFile();

    int m_nFd = -1;
    std::string m_strPath;
    std::string m_strRow;
    double m_dRowTime = 0.0;
    bool m_bPressure = false;
    bool m_bFailed = false;
    bool m_bLocked = false;
    bool m_bLost = false;
    bool m_bRegular = false;
    int m_nErrno = 0;
    std::string m_strError;  // a reason of our own, where the system has none
    std::uintmax_t m_nWholeBytes = 0;
    std::uintmax_t m_nDevice = 0;
    std::uintmax_t m_nInode = 0;
};
