#include "cli/Subcommands.h"

#include "cli/CAnalyzeCommand.h"
#include "cli/CDevicesCommand.h"
#include "cli/CUploadSubcommand.h"
#ifdef NEMRA_HISTORY
#include "cli/CHistoryCommand.h"
#endif

// One line per subcommand, in the order --help lists them.
std::vector<std::unique_ptr<CSubcommand>> AllSubcommands() {
    std::vector<std::unique_ptr<CSubcommand>> subcommands;
    subcommands.push_back(std::make_unique<CDevicesCommand>());
    subcommands.push_back(std::make_unique<CUploadSubcommand>());
    subcommands.push_back(std::make_unique<CAnalyzeCommand>());
#ifdef NEMRA_HISTORY
    subcommands.push_back(std::make_unique<CHistoryCommand>());
#endif
    return subcommands;
}
