// The signature file: six header lines, then one CRLF row per sample, written as each sample
// arrives. Each row goes out in one write, and a failed write is cut back to whole rows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/CClock.h"
#include "upload/SSignatureSample.h"

class CSignatureFile {
public:
    CSignatureFile() = default;
    ~CSignatureFile();
    CSignatureFile(const CSignatureFile&) = delete;
    CSignatureFile& operator=(const CSignatureFile&) = delete;

    // Creates the file, or empties an existing one, for writing only.
    bool Create(const std::string& strPath);
    bool WriteHeader(std::uint8_t nFlags, const SDate& date);
    // A row in two pieces: the time when the sample has been read, the values once final.
    void BeginRow(float fSampleTime, int nIndex);
    bool EndRow(const SSignatureSample& sample);
    // The latest row's time and bytes, CRLF included.
    double RowTime() const { return m_dRowTime; }
    const std::string& RowText() const { return m_strRow; }
    // False when closing fails or an earlier write failed.
    bool Close();

    // The system's reason for the first failure.
    std::string ErrorText() const;

private:
    bool Write(const std::string& strBytes);
    void CutToWholeRows();

    std::FILE* m_pFile = nullptr;
    std::string m_strPath;
    std::string m_strRow;
    double m_dRowTime = 0.0;
    bool m_bPressure = false;
    bool m_bFailed = false;
    int m_nErrno = 0;
    std::uintmax_t m_nWholeBytes = 0;
};
