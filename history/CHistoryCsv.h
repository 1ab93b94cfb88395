// One row per signature for a maintenance system (SAP PM, Maximo) to read: RFC 4180 CSV with a
// header line, the figures in columns of their own, numbers with a full stop whatever the
// locale, texts byte for byte.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "history/SHistoryRecord.h"

class CHistoryCsv {
public:
    static void Write(std::ostream& out, const std::vector<SHistoryRecord>& records);
    static std::string Field(const std::string& strText);
    static std::string Number(double fValue);
};
