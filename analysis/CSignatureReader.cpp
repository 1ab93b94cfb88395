#include "analysis/CSignatureReader.h"

#include "analysis/CFileBytes.h"
#include "analysis/CNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t HEADER_LINES = 6;
constexpr std::string_view RAMP_TITLE = "Pelto 7200 ramp signature";
constexpr std::string_view STEP_TITLE = "Pelto 7200 step signature";
constexpr std::string_view COLUMNS = "\"Time\",\"Command\",\"Position\"";
constexpr std::string_view PRESSURE_COLUMNS = ",\"Top pressure\",\"Bottom pressure\"";
const char* const FIELD_NAMES[] = {"time", "command", "position", "top pressure",
                                   "bottom pressure"};
// Times are written with two decimals: each is within half a hundredth of the true time.
constexpr double TIME_ROUNDING_S = 0.005;

struct SLine {
    std::string_view text;  // without its line end
    bool bEnded = false;    // a line end followed it
};

// The line starting at nPos; nPos moves past its line end.
SLine NextLine(std::string_view bytes, std::size_t& nPos) {
    const std::size_t nEnd = bytes.find('\n', nPos);
    SLine line;
    if (nEnd == std::string_view::npos) {
        line.text = bytes.substr(nPos);
        nPos = bytes.size();
    } else {
        line.text = bytes.substr(nPos, nEnd - nPos);
        line.bEnded = true;
        nPos = nEnd + 1;
    }
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
    }
    return line;
}

// The text as it can be shown in a message: quoted, short, other bytes as \xNN.
std::string Quoted(std::string_view text) {
    constexpr std::size_t MAX_SHOWN = 48;
    std::string strShown = "\"";
    for (std::size_t i = 0; i < text.size() && i < MAX_SHOWN; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            strShown += static_cast<char>(c);
        } else {
            char szHex[8];
            std::snprintf(szHex, sizeof szHex, "\\x%02X", c);
            strShown += szHex;
        }
    }
    strShown += text.size() > MAX_SHOWN ? "...\"" : "\"";
    return strShown;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal number, as "1.0" and "0.0" are written.
bool IsDecimal(std::string_view text) {
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    const std::size_t nDigitsFrom = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    if (i == nDigitsFrom) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
    }
    return i == text.size();
}

int TwoDigits(std::string_view text, std::size_t nAt) {
    return (text[nAt] - '0') * 10 + (text[nAt + 1] - '0');
}

// mm/dd/yy with a real month and day.
bool IsDate(std::string_view text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') {
        return false;
    }
    for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
        if (!IsDigit(text[i])) {
            return false;
        }
    }
    const int nMonth = TwoDigits(text, 0);
    const int nDay = TwoDigits(text, 3);
    return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31;
}

bool IsColumns(std::string_view text) {
    return text.substr(0, COLUMNS.size()) == COLUMNS;
}

bool IsTitle(std::string_view text) {
    return text == RAMP_TITLE || text == STEP_TITLE;
}

// Which header line this text would make, to point at a missing or misplaced one; 0 for none.
std::size_t LooksLikeHeaderLine(std::string_view text) {
    if (IsTitle(text)) {
        return 1;
    }
    if (text == "1.0") {
        return 2;
    }
    if (IsDate(text)) {
        return 3;
    }
    if (text == "0.0") {
        return 4;
    }
    if (text == "Kestrio") {
        return 5;
    }
    if (IsColumns(text)) {
        return 6;
    }
    return 0;
}

std::string Expected(std::size_t nLine) {
    switch (nLine) {
        case 1:
            return "the title \"" + std::string(RAMP_TITLE) + "\" or \"" + std::string(STEP_TITLE) +
                   "\"";
        case 2:
            return "the version number (\"1.0\")";
        case 3:
            return "the date as mm/dd/yy";
        case 4:
            return "a number (\"0.0\")";
        case 5:
            return "the maker's name (\"Kestrio\")";
        default:
            return "the column titles " + std::string(COLUMNS) + ", optionally followed by " +
                   std::string(PRESSURE_COLUMNS.substr(1));
    }
}

bool HeaderLineFits(std::size_t nLine, std::string_view text) {
    switch (nLine) {
        case 1:
            return IsTitle(text);
        case 2:
        case 4:
            return IsDecimal(text);
        case 3:
            return IsDate(text);
        case 5:
            return text == "Kestrio" ||
                   (!text.empty() && LooksLikeHeaderLine(text) == 0 && !IsDecimal(text));
        default:
            return text == COLUMNS ||
                   (text.size() == COLUMNS.size() + PRESSURE_COLUMNS.size() && IsColumns(text) &&
                    text.substr(COLUMNS.size()) == PRESSURE_COLUMNS);
    }
}

enum class EField { Ok, Empty, NotNumber, NotFinite };

// The upload's own form, [-]digits[.digits] with few enough digits, divided out exactly: an
// integer below 2^53 over an exact power of ten rounds once, to the same double as a full
// conversion gives. Anything else takes the full conversion.
bool ParsePlainDecimal(std::string_view text, double& fValue) {
    static const double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t MAX_DIGITS = 15;
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool bNegative = i == 1;
    std::uint64_t nMantissa = 0;
    std::size_t nDigits = 0;
    std::size_t nDecimals = 0;
    bool bPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (!IsDigit(c) || ++nDigits > MAX_DIGITS) {
            return false;
        }
        nMantissa = nMantissa * 10 + static_cast<std::uint64_t>(c - '0');
        nDecimals += bPoint ? 1 : 0;
    }
    if (nDigits == 0) {
        return false;
    }
    fValue = static_cast<double>(nMantissa) / POWERS_OF_TEN[nDecimals];
    fValue = bNegative ? -fValue : fValue;
    return true;
}

EField ParseNumber(std::string_view text, double& fValue) {
    if (text.empty()) {
        return EField::Empty;
    }
    if (ParsePlainDecimal(text, fValue)) {
        return EField::Ok;
    }
    const char* pEnd = text.data() + text.size();
    const auto result = std::from_chars(text.data(), pEnd, fValue, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != pEnd) {
        return EField::NotNumber;
    }
    return std::isfinite(fValue) ? EField::Ok : EField::NotFinite;
}

std::string FieldsWanted(std::size_t nFields) {
    return nFields == 5 ? "5 fields (time, command, position, top and bottom pressure)"
                        : "3 fields (time, command, position)";
}

std::string Hundredths(double f) {
    return CNumberText::Fixed(f, 2);
}

}  // namespace

bool CSignatureReader::ReadFile(const std::string& strPath) {
    m_signature = SSignature();
    m_error = SFileNote();
    std::string strBytes;
    std::string strReason;
    switch (CFileBytes::Read(strPath, MAX_FILE_BYTES, strBytes, strReason)) {
        case CFileBytes::EResult::Read:
            break;
        case CFileBytes::EResult::CannotOpen:
            return Fail(0, "cannot be opened for reading: " + strReason);
        case CFileBytes::EResult::Folder:
            return Fail(0, "is a folder, not a signature file");
        case CFileBytes::EResult::CannotRead:
            return Fail(0, "cannot be read: " + strReason);
        case CFileBytes::EResult::TooLarge:
            return Fail(0, "larger than a signature can be (over " +
                               std::to_string(MAX_FILE_BYTES) + " bytes)");
        case CFileBytes::EResult::Quiet:
            return Fail(0, "nothing came from it for " +
                               std::to_string(CFileBytes::QUIET_LIMIT.count()) + " s");
    }
    return Parse(strBytes);
}

bool CSignatureReader::Parse(std::string_view bytes) {
    m_signature = SSignature();
    m_error = SFileNote();
    if (bytes.empty()) {
        return Fail(0, "the file is empty");
    }
    std::size_t nPos = 0;
    std::size_t nLine = 0;
    if (!ParseHeader(bytes, nPos, nLine) || !ParseRows(bytes, nPos, nLine) || !CheckTimes()) {
        m_signature = SSignature();
        return false;
    }
    return true;
}

bool CSignatureReader::ParseHeader(std::string_view bytes, std::size_t& nPos, std::size_t& nLine) {
    std::string* const apField[HEADER_LINES] = {&m_signature.strTitle, &m_signature.strVersion,
                                                &m_signature.strDate,  &m_signature.strLine4,
                                                &m_signature.strMaker, &m_signature.strColumns};
    for (nLine = 1; nLine <= HEADER_LINES; ++nLine) {
        if (nPos >= bytes.size()) {
            return Fail(nLine,
                        "the file ends before the header is complete; expected " + Expected(nLine));
        }
        const SLine line = NextLine(bytes, nPos);
        if (!HeaderLineFits(nLine, line.text)) {
            std::string strText = "expected " + Expected(nLine) + ", found " + Quoted(line.text);
            const std::size_t nLooksLike = LooksLikeHeaderLine(line.text);
            if (nLooksLike != 0 && nLooksLike != nLine) {
                strText += ", which belongs on line " + std::to_string(nLooksLike) +
                           ": a header line is missing or out of order";
            }
            return Fail(nLine, strText);
        }
        if (!line.bEnded) {
            Warn(nLine,
                 "the file ends inside the header, without rows: it may have been cut short");
        }
        apField[nLine - 1]->assign(line.text);
    }
    m_signature.bRamp = m_signature.strTitle == RAMP_TITLE;
    m_signature.bPressure = m_signature.strColumns.size() > COLUMNS.size();
    return true;
}

bool CSignatureReader::ParseRows(std::string_view bytes, std::size_t nPos, std::size_t nLine) {
    const std::size_t nFields = m_signature.bPressure ? 5 : 3;
    const auto nLines =
        std::count(bytes.begin() + static_cast<std::ptrdiff_t>(nPos), bytes.end(), '\n');
    m_signature.rows.reserve(std::min(MAX_ROWS, static_cast<std::size_t>(nLines) + 1));
    std::size_t nFirstBlank = 0;
    for (; nPos < bytes.size(); ++nLine) {
        const SLine line = NextLine(bytes, nPos);
        if (line.text.empty()) {
            nFirstBlank = nFirstBlank != 0 ? nFirstBlank : nLine;
            continue;
        }
        if (nFirstBlank != 0) {
            return Fail(nFirstBlank, "an empty line where a row was expected");
        }
        if (m_signature.rows.size() == MAX_ROWS) {
            return Fail(nLine, "more rows than a signature holds (" + std::to_string(MAX_ROWS) +
                                   "): the file has extra rows");
        }
        SFileRow row;
        const std::string strFault = ParseRow(line.text, nFields, row);
        if (!line.bEnded) {
            // The last line, without its end: whole, it is kept; a part of a row is not.
            if (!strFault.empty()) {
                Warn(nLine, "the file ends inside this row (" + strFault +
                                "); it is left out: the file was cut short");
                return true;
            }
            Warn(nLine, "no line end after the last row: the file may have been cut short");
        } else if (!strFault.empty()) {
            return Fail(nLine, strFault);
        }
        m_signature.rows.push_back(row);
    }
    if (nFirstBlank != 0) {
        Warn(nFirstBlank, "empty lines at the end are ignored");
    }
    return true;
}

std::string CSignatureReader::ParseRow(std::string_view text, std::size_t nFields, SFileRow& row) {
    const std::size_t nFound =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    if (nFound != nFields) {
        return "expected " + FieldsWanted(nFields) + ", found " + std::to_string(nFound);
    }
    double* const apValue[5] = {&row.fTimeS, &row.fCommand, &row.fPosition, &row.fTopPsi,
                                &row.fBottomPsi};
    std::size_t nFrom = 0;
    for (std::size_t i = 0; i < nFields; ++i) {
        const std::size_t nComma = std::min(text.find(',', nFrom), text.size());
        const std::string_view field = text.substr(nFrom, nComma - nFrom);
        nFrom = nComma + 1;
        const EField eField = ParseNumber(field, *apValue[i]);
        if (eField == EField::Ok) {
            continue;
        }
        const std::string strName = std::string("the ") + FIELD_NAMES[i] + " field";
        switch (eField) {
            case EField::Empty:
                return strName + " is empty";
            case EField::NotNumber:
                return strName + " " + Quoted(field) + " is not a number";
            default:
                return strName + " " + Quoted(field) + " is not a finite number";
        }
    }
    return std::string();
}

bool CSignatureReader::CheckTimes() {
    const std::vector<SFileRow>& rows = m_signature.rows;
    if (rows.empty()) {
        Warn(0, "the file holds no rows");
        return true;
    }
    constexpr double EPSILON = 1e-9;
    if (std::fabs(rows.front().fTimeS) > TIME_ROUNDING_S + EPSILON) {
        return Fail(HEADER_LINES + 1, "the first row's time is " + Hundredths(rows.front().fTimeS) +
                                          ", not 0.00: rows are missing at the start");
    }
    if (rows.size() < 2) {
        return true;
    }
    std::vector<double> steps;
    steps.reserve(rows.size() - 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double fStep = rows[i].fTimeS - rows[i - 1].fTimeS;
        if (fStep < -EPSILON) {
            return Fail(HEADER_LINES + 1 + i, "the time " + Hundredths(rows[i].fTimeS) +
                                                  " comes before the previous row's " +
                                                  Hundredths(rows[i - 1].fTimeS));
        }
        steps.push_back(fStep);
    }
    std::vector<double> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double fTypical = sorted[sorted.size() / 2];
    // Rounding to hundredths moves a step by up to one hundredth either way.
    const double fSlack = 2 * TIME_ROUNDING_S + 1e-6;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t nLine = HEADER_LINES + 2 + i;
        if (steps[i] > 1.5 * fTypical + fSlack) {
            return Fail(nLine, "the time jumps from " + Hundredths(rows[i].fTimeS) + " to " +
                                   Hundredths(rows[i + 1].fTimeS) + " where rows are " +
                                   Hundredths(fTypical) + " apart: rows are missing");
        }
        if (steps[i] < 0.5 * fTypical - fSlack) {
            return Fail(nLine, "the time " + Hundredths(rows[i + 1].fTimeS) + " follows " +
                                   Hundredths(rows[i].fTimeS) + " where rows are " +
                                   Hundredths(fTypical) + " apart: an extra row");
        }
    }
    m_signature.fSampleTimeS =
        SimplestSampleTime(rows.back().fTimeS - rows.front().fTimeS, rows.size() - 1);
    return true;
}

// Every sample time within the rounding of the last row's time fits the time column as well;
// the one with the fewest digits is the one the device was most likely set to (0.1, not
// 0.09999999999999999).
double CSignatureReader::SimplestSampleTime(double fSpanS, std::size_t nSteps) {
    const double fEstimate = fSpanS / static_cast<double>(nSteps);
    const double fSlack = TIME_ROUNDING_S / static_cast<double>(nSteps);
    if (!(fEstimate > 0)) {
        return fEstimate;
    }
    for (int nDigits = 1; nDigits <= 15; ++nDigits) {
        const double fScale = std::pow(10.0, nDigits - 1 - std::floor(std::log10(fEstimate)));
        const double fCandidate = std::round(fEstimate * fScale) / fScale;
        if (std::fabs(fCandidate - fEstimate) <= fSlack) {
            return fCandidate;
        }
    }
    return fEstimate;
}

bool CSignatureReader::Fail(std::size_t nLine, std::string strText) {
    m_error = SFileNote{nLine, std::move(strText)};
    return false;
}

void CSignatureReader::Warn(std::size_t nLine, std::string strText) {
    m_signature.warnings.push_back(SFileNote{nLine, std::move(strText)});
}
