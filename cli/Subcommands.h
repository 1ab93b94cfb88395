// Every subcommand of nemra-cli.
#pragma once

#include <memory>
#include <vector>

#include "cli/CSubcommand.h"

std::vector<std::unique_ptr<CSubcommand>> AllSubcommands();
