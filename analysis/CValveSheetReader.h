// Reads a valve sheet, a JSON object:
//   {"tag": "FV-101", "bench_set_psi": [3, 15], "area": [69, "in2"], "stroke": [0.75, "in"],
//    "supply_psi": 20, "packing": "PTFE",
//    "limits": {"friction_psi": 1.5,
//               "t63_s": {"maintenance_required": 1.0, "out_of_specification": 2.0}}}
// Every key is optional. An unknown key or a value of the wrong type is refused, naming the key
// ("limits.t63_s.maintenance_required: expected a number").
#pragma once

#include <cstddef>
#include <string>

#include "analysis/SValveSheet.h"

class CValveSheetReader {
public:
    // A sheet is a few hundred bytes; anything far larger is not one.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    bool ReadFile(const std::string& strPath);
    // strName heads the messages, e.g. the file's path.
    bool Parse(const std::string& strJson, const std::string& strName = "valve sheet");

    const SValveSheet& Sheet() const { return m_sheet; }
    // "SHEET.json: area: expected [value, unit]".
    const std::string& Error() const { return m_strError; }

private:
    SValveSheet m_sheet;
    std::string m_strError;
};
