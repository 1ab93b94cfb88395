// nemra-cli analyze FILE... [--area VALUE UNIT] [--stroke VALUE UNIT] [--json]: the figures of
// each signature file, as a table or as JSON. A file the reader refuses is named on standard
// error with the reason; the others are still analysed.
#pragma once

#include <string>
#include <vector>

#include "analysis/SActuator.h"
#include "cli/CSubcommand.h"

class CAnalyzeCommand : public CSubcommand {
public:
    CLI::App* Register(CLI::App& program) override;
    int Run(CConsole& console) override;

private:
    bool ReadActuator(CConsole& console, SActuator& actuator) const;

    std::vector<std::string> m_files;
    std::vector<std::string> m_area;    // value and unit
    std::vector<std::string> m_stroke;  // value and unit
    bool m_bJson = false;
};
