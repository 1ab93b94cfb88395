// Helpers shared by the reliability tests: the stand-in's call log read back, a prompt that
// records what it was shown, and the shape of a signature file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fieldbus/library.h"
#include "platform/CPrompt.h"
#include "simulator/nifsim.h"

// The status an injected failure returns; any non-zero value would do.
constexpr NifStatus FAULT = 0x7E57;

// One logged library call, with how many calls of the same entry point on the same object
// (block-list calls have none) came up to and including it.
struct SLoggedCall {
    std::string strEntry;
    std::string strObject;
    int nOrdinal;
};

// Every call logged since the log was turned on.
inline std::vector<SLoggedCall> LoggedCalls() {
    std::vector<SLoggedCall> calls;
    std::map<std::pair<std::string, std::string>, int> seen;
    for (unsigned long n = 1; nifsimLoggedEntry(n) != nullptr; ++n) {
        SLoggedCall call{nifsimLoggedEntry(n), nifsimLoggedObject(n), 0};
        call.nOrdinal = ++seen[{call.strEntry, call.strObject}];
        calls.push_back(call);
    }
    return calls;
}

inline std::string Describe(const SLoggedCall& call) {
    std::string strText = call.strEntry;
    if (!call.strObject.empty()) {
        strText += " " + call.strObject;
    }
    return strText + " #" + std::to_string(call.nOrdinal);
}

class CRecordingPrompt : public CPrompt {
public:
    void MessageBox(const std::string& strText) override { m_shown.push_back(strText); }
    bool AskOkCancel(const std::string& strText) override {
        m_shown.push_back(strText);
        return true;
    }
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }

    std::vector<std::string> m_shown;
    int m_nWaitDepth = 0;
};

// The lines of a file of CRLF lines; a failure when bytes follow the last CRLF.
inline std::vector<std::string> CrlfLines(const std::string& strBytes) {
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = strBytes.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2) {
        lines.push_back(strBytes.substr(nStart, nEnd - nStart));
    }
    EXPECT_EQ(nStart, strBytes.size()) << "a piece of a row after the last CRLF";
    return lines;
}

// Checks a signature file holds the six header lines and nRows whole rows, each with the
// number of fields the column titles promise.
inline void ExpectHeaderAndWholeRows(const std::vector<std::string>& lines, int nRows) {
    ASSERT_EQ(lines.size(), 6u + static_cast<std::size_t>(nRows));
    EXPECT_EQ(lines[0].rfind("Pelto 7200 ", 0), 0u);
    EXPECT_EQ(lines[4], "Kestrio");
    const bool bPressure = lines[5].find("\"Top pressure\"") != std::string::npos;
    const std::size_t nCommas = bPressure ? 4 : 2;
    for (std::size_t i = 6; i < lines.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines[i].begin(), lines[i].end(), ',')),
                  nCommas)
            << "row " << i - 6 << ": " << lines[i];
    }
}
