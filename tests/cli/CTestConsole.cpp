#include "CTestConsole.h"

#include "cli/CCliApp.h"

int RunCli(const std::vector<std::string>& args, CTestConsole& console) {
    std::vector<const char*> argv = {"nemra-cli"};
    for (const std::string& strArg : args) {
        argv.push_back(strArg.c_str());
    }
    return CCliApp().Run(static_cast<int>(argv.size()), argv.data(), console);
}
