#include "upload/CSignatureFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "upload/CTextFormat.h"
#include "upload/SignatureFlags.h"

CSignatureFile::~CSignatureFile() {
    Close();
}

bool CSignatureFile::Create(const std::string& strPath) {
    Close();
    m_strPath = strPath;
    m_bFailed = false;
    m_nErrno = 0;
    m_nWholeBytes = 0;
    m_pFile = std::fopen(strPath.c_str(), "wb");
    if (m_pFile == nullptr) {
        m_nErrno = errno;
        return false;
    }
    // Unbuffered: every row reaches the system at once, so a full disk shows at that row.
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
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

bool CSignatureFile::Close() {
    if (m_pFile == nullptr) {
        return !m_bFailed;
    }
    if (std::fclose(m_pFile) != 0 && !m_bFailed) {
        m_bFailed = true;
        m_nErrno = errno;
    }
    m_pFile = nullptr;
    if (m_bFailed) {
        CutToWholeRows();
    }
    return !m_bFailed;
}

std::string CSignatureFile::ErrorText() const {
    return std::strerror(m_nErrno);
}

bool CSignatureFile::Write(const std::string& strBytes) {
    if (m_pFile == nullptr || m_bFailed) {
        return false;
    }
    errno = 0;
    if (std::fwrite(strBytes.data(), 1, strBytes.size(), m_pFile) != strBytes.size()) {
        m_bFailed = true;
        m_nErrno = errno != 0 ? errno : EIO;
        return false;
    }
    m_nWholeBytes += strBytes.size();
    return true;
}

// A write that failed part way may have left a piece of a row behind.
void CSignatureFile::CutToWholeRows() {
    std::error_code error;
    if (std::filesystem::is_regular_file(m_strPath, error)) {
        std::filesystem::resize_file(m_strPath, m_nWholeBytes, error);
    }
}
