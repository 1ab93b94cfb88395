// Which files of the watched folders are new and whole: a file counts once its size and time
// have stayed the same over nQuietPolls polls in a row, so one still being written (or copied
// in from a workstation) is waited for. Each file is given once per content it settles at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class CFolderWatch {
public:
    CFolderWatch(std::vector<std::string> folders, int nQuietPolls);

    // The files that have settled since the last poll, sorted.
    std::vector<std::string> Poll();

private:
    struct SSeen {
        std::uintmax_t nSize = 0;
        std::filesystem::file_time_type time;
        int nQuiet = 0;
        bool bGiven = false;
    };

    std::vector<std::string> m_folders;
    int m_nQuietPolls;
    std::map<std::string, SSeen> m_seen;
};
