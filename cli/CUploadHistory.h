// What the upload adds to the valve history: with --db URL, or NEMRA_DB set, each complete file
// the upload writes is imported under the device's tag. A file with values that are not finite
// numbers is left out, with a message: its figures would enter every trend and worklist. A
// store that fails is said on standard error; the file stays written and the upload's exit
// status is its own. Without the history (the Windows build) there is no --db and nothing is
// recorded.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "upload/SUploadResult.h"

class CConsole;

class CUploadHistory {
public:
    static void AddOption(CLI::App& upload);
    // Only an upload that ended complete is recorded.
    static void Record(CConsole& console, const std::string& strFile, const std::string& strTag,
                       const SUploadResult& result);
};
