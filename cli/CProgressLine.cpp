#include "cli/CProgressLine.h"

#include <utility>

namespace {

constexpr std::int64_t PAINT_INTERVAL_NS = 100'000'000;

std::string MinutesAndSeconds(long nSeconds) {
    const long nMinutes = nSeconds / 60;
    const long nRest = nSeconds % 60;
    return std::to_string(nMinutes) + (nRest < 10 ? ":0" : ":") + std::to_string(nRest);
}

}  // namespace

CProgressLine::CProgressLine(CConsole& console, std::string strPrefix)
    : m_console(console), m_strPrefix(std::move(strPrefix)) {}

void CProgressLine::OnSignatureStart(const SSignatureStart& start) {
    m_nCount = start.nCount;
    m_nStartNs = m_console.Clock().MonotonicNs();
    Paint(0);
}

void CProgressLine::OnRow(const SSignatureRow& row) {
    const int nDone = row.nIndex + 1;
    if (nDone == m_nCount ||
        m_console.Clock().MonotonicNs() - m_nLastPaintNs >= PAINT_INTERVAL_NS) {
        Paint(nDone);
    }
}

void CProgressLine::OnEnd(const SUploadResult&) {
    if (m_nWidth == 0) {
        return;
    }
    m_console.Err() << '\r' << std::string(m_nWidth, ' ') << '\r' << std::flush;
    m_nWidth = 0;
}

std::string CProgressLine::Text(int nDone, int nCount, double dSeconds) {
    std::string strText = std::to_string(nDone) + " of " + std::to_string(nCount) + " samples";
    if (nDone == 0 || dSeconds <= 0.0) {
        return strText;
    }
    const double dRate = nDone / dSeconds;
    const long nLeft = static_cast<long>((nCount - nDone) / dRate + 0.5);
    return strText + ", " + std::to_string(static_cast<long>(dRate + 0.5)) + " samples/s, " +
           MinutesAndSeconds(nLeft) + " left";
}

void CProgressLine::Paint(int nDone) {
    m_nLastPaintNs = m_console.Clock().MonotonicNs();
    const double dSeconds = static_cast<double>(m_nLastPaintNs - m_nStartNs) / 1e9;
    const std::string strLine = m_strPrefix + Text(nDone, m_nCount, dSeconds);
    // Blanks wipe what a longer line before it left.
    const std::size_t nPad = m_nWidth > strLine.size() ? m_nWidth - strLine.size() : 0;
    m_console.Err() << '\r' << strLine << std::string(nPad, ' ') << std::flush;
    m_nWidth = strLine.size() + nPad;
}
