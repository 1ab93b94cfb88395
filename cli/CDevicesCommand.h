// nemra-cli devices [--json]: the device lines as the dialog lists them, in library order.
#pragma once

#include "cli/CSubcommand.h"

class CDevicesCommand : public CSubcommand {
public:
    CLI::App* Register(CLI::App& program) override;
    int Run(CConsole& console) override;

private:
    bool m_bJson = false;
};
