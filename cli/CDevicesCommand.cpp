#include "cli/CDevicesCommand.h"

#include <nlohmann/json.hpp>

#include "analysis/CShownText.h"
#include "cli/CBusConnection.h"
#include "cli/CConsole.h"
#include "cli/CConsoleWindow.h"
#include "cli/CJsonText.h"
#include "cli/ExitCodes.h"

CLI::App* CDevicesCommand::Register(CLI::App& program) {
    CLI::App* pCommand = program.add_subcommand(
        "devices", "List the devices on the first fieldbus interface, one line each");
    pCommand->add_flag("--json", m_bJson, "A JSON list of objects with tag, id and node");
    return pCommand;
}

int CDevicesCommand::Run(CConsole& console) {
    CConsoleWindow window(console);
    CBusConnection bus(window);
    if (!bus.Connect()) {
        return ExitStatus(EExit::Bus);
    }
    if (bus.ListFull()) {
        console.Err() << "nemra-cli: the bus listed " << bus.Devices().size()
                      << " devices, as many as one list call holds; it may have more\n";
    }
    if (!m_bJson) {
        for (const SDeviceEntry& device : bus.Devices()) {
            console.Out() << CShownText::Escaped(device.strLine) << "\n";
        }
        console.Out() << std::flush;
        return ExitStatus(EExit::Ok);
    }
    nlohmann::json list = nlohmann::json::array();
    for (const SDeviceEntry& device : bus.Devices()) {
        list.push_back({{"tag", CJsonText::FromBytes(device.strTag)},
                        {"id", CJsonText::FromBytes(device.strId)},
                        {"node", device.nNode}});
    }
    console.Out() << CJsonText::Dump(list) << "\n" << std::flush;
    return ExitStatus(EExit::Ok);
}
