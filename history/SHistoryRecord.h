// One signature in the history: what was told at the import, what the file's header says, and
// what the analysis made of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SFigureValue {
    std::string strKey;  // the analysis' key
    double fValue = 0;
    std::optional<std::string> strStatus;  // its grade, where the analysis graded it
};

struct SHistoryRecord {
    std::int64_t nId = 0;
    std::string strSha256;  // of the file's bytes, lower-case hex
    std::string strTag;     // any bytes
    std::string strDate;    // the header's date, yyyy-mm-dd
    std::string strType;    // "ramp" or "step"
    std::int64_t nSamples = 0;
    std::string strAs;  // "as-found", "as-left" or empty
    std::string strTechnician;
    std::string strWorkOrder;
    std::string strNote;
    std::string strValveSheet;  // the sheet's own text, as it was in force
    std::string strImportedAt;  // UTC, yyyy-mm-ddThh:mm:ssZ
    std::string strSourceFile;  // the path it was imported from
    std::string strAnalysisVersion;
    std::optional<std::string> strStatus;  // the analysis' overall grade
    std::string strAnalysisJson;           // the analysis' whole answer; only from Get
    std::vector<SFigureValue> figures;
};

struct STrendPoint {
    std::int64_t nId = 0;
    std::string strDate;
    double fValue = 0;
    std::optional<std::string> strStatus;
};

// The part of a signature the worklist weighs: when, which side of a repair, how it is graded,
// and the figures asked for.
struct SOverviewRow {
    std::int64_t nId = 0;
    std::string strTag;
    std::string strDate;
    std::string strAs;
    std::optional<std::string> strStatus;
    std::vector<SFigureValue> figures;
};

struct SListFilter {
    std::optional<std::string> strTag;
    std::optional<std::string> strSince;  // yyyy-mm-dd, inclusive
};
