// The figures of one signature as a table for a person to read.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "analysis/SAnalysis.h"
#include "analysis/SSignature.h"

class CAnalysisTable {
public:
    static void Write(std::ostream& out, const std::string& strFile, const SSignature& signature,
                      const SAnalysis& analysis);

private:
    static void WriteRamp(std::ostream& out, const SAnalysis& analysis);
    static void WriteSteps(std::ostream& out, const SStepFigures& step);
    // The value with its unit, or "-" when it cannot be formed.
    static std::string Figure(const std::optional<double>& value, const char* pszFormat);
};
