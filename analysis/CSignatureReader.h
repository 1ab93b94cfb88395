// Reads a signature file as the upload writes it: six header lines, then one row per sample,
// lines ending in CR LF or LF. Anything else is refused with the line and what is wrong. A
// file that stops inside its last row (a copy cut short) is read up to its last whole row,
// with a warning.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/SFileNote.h"
#include "analysis/SSignature.h"

class CSignatureReader {
public:
    // A device counts its samples in 16 bits.
    static constexpr std::size_t MAX_ROWS = 65535;
    // The longest row the upload writes is some 230 bytes (five values near the largest single,
    // the time near 65534 times that), so no signature comes near this.
    static constexpr std::size_t MAX_ROW_BYTES = 256;
    static constexpr std::size_t MAX_FILE_BYTES = 4096 + MAX_ROWS * MAX_ROW_BYTES;

    // False when the file cannot be opened or is refused; Error() says why. A folder, a FIFO,
    // a stream or a device each get one message or are read; none is read past MAX_FILE_BYTES.
    bool ReadFile(const std::string& strPath);
    bool Parse(std::string_view bytes);

    // Valid after a successful read; emptied by the next one.
    const SSignature& Signature() const { return m_signature; }
    SSignature TakeSignature() { return std::move(m_signature); }
    const SFileNote& Error() const { return m_error; }

private:
    bool ParseHeader(std::string_view bytes, std::size_t& nPos, std::size_t& nLine);
    bool ParseRows(std::string_view bytes, std::size_t nPos, std::size_t nLine);
    // Empty when the row is whole and every field a finite number; else what is wrong.
    static std::string ParseRow(std::string_view text, std::size_t nFields, SFileRow& row);
    bool CheckTimes();
    static double SimplestSampleTime(double fSpanS, std::size_t nSteps);
    bool Fail(std::size_t nLine, std::string strText);
    void Warn(std::size_t nLine, std::string strText);

    SSignature m_signature;
    SFileNote m_error;
};
