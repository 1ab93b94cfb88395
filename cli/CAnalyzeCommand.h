// nemra-cli analyze FILE... [--valve SHEET] [--area VALUE UNIT] [--stroke VALUE UNIT] [--json]:
// the figures of each signature file, graded, as a table or as JSON. A file the reader refuses
// is named on standard error with the reason; the others are still analysed.
#pragma once

#include <string>
#include <vector>

#include "analysis/SActuator.h"
#include "analysis/SValveSheet.h"
#include "cli/CSubcommand.h"

class CAnalyzeCommand : public CSubcommand {
public:
    CLI::App* Register(CLI::App& program) override;
    int Run(CConsole& console) override;

private:
    bool ReadActuator(CConsole& console, SActuator& actuator) const;
    bool ReadValveSheet(CConsole& console, SValveSheet& sheet) const;

    std::vector<std::string> m_files;
    std::vector<std::string> m_area;    // value and unit
    std::vector<std::string> m_stroke;  // value and unit
    std::string m_strValve;             // the valve sheet's path
    bool m_bJson = false;
};
