// The figures of every benchmark run, printed as one table once all have run.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

class CFiguresTable {
public:
    struct SRow {
        double dOutsideUsPerSample = 0.0;
        double dWholeOverInside = 0.0;
        unsigned long nCallsPerUpload = 0;
        int nUploads = 0;
        double dPaintsPerSample = -1.0;  // below 0 when the set-up paints nothing
    };

    // A later run of the same set-up, size and latency replaces the earlier one.
    void Add(const std::string& strSetUp, int nSamples, int nLatencyUs, const SRow& row);
    void Print(std::FILE* pOut) const;

private:
    // Sorted by set-up, then latency, then size.
    using CKey = std::tuple<std::string, int, int>;

    static std::string Cell(const char* pszFormat, double dValue);

    std::map<CKey, SRow> m_rows;
};
