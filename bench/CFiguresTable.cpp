#include "CFiguresTable.h"

void CFiguresTable::Add(const std::string& strSetUp, int nSamples, int nLatencyUs,
                        const SRow& row) {
    m_rows[CKey{strSetUp, nLatencyUs, nSamples}] = row;
}

void CFiguresTable::Print(std::FILE* pOut) const {
    std::fprintf(pOut,
                 "\n| set-up | N | latency per call | outside library (us/sample) | "
                 "whole / inside | calls per upload | 2N | calls - 2N | paints per sample | "
                 "uploads timed |\n"
                 "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [key, row] : m_rows) {
        const auto& [strSetUp, nLatencyUs, nSamples] = key;
        const long nTwoN = 2L * nSamples;
        std::fprintf(pOut, "| %s | %d | %s | %s | %s | %lu | %ld | %ld | %s | %d |\n",
                     strSetUp.c_str(), nSamples,
                     nLatencyUs == 0 ? "0" : Cell("%g ms", nLatencyUs / 1000.0).c_str(),
                     Cell("%.3f", row.dOutsideUsPerSample).c_str(),
                     Cell("%.4f", row.dWholeOverInside).c_str(), row.nCallsPerUpload, nTwoN,
                     static_cast<long>(row.nCallsPerUpload) - nTwoN,
                     row.dPaintsPerSample < 0 ? "-" : Cell("%.3f", row.dPaintsPerSample).c_str(),
                     row.nUploads);
    }
    std::fflush(pOut);
}

std::string CFiguresTable::Cell(const char* pszFormat, double dValue) {
    char szCell[32];
    std::snprintf(szCell, sizeof(szCell), pszFormat, dValue);
    return szCell;
}
