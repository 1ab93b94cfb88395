#include "history/CFolderWatch.h"

#include "history/CHistoryImporter.h"

CFolderWatch::CFolderWatch(std::vector<std::string> folders, int nQuietPolls)
    : m_folders(std::move(folders)), m_nQuietPolls(nQuietPolls) {}

std::vector<std::string> CFolderWatch::Poll() {
    std::vector<std::string> ready;
    for (const std::string& strFolder : m_folders) {
        for (const std::string& strFile : CHistoryImporter::FilesIn(strFolder)) {
            std::error_code error;
            const std::uintmax_t nSize = std::filesystem::file_size(strFile, error);
            const std::filesystem::file_time_type time =
                std::filesystem::last_write_time(strFile, error);
            if (error) {
                continue;
            }
            SSeen& seen = m_seen[strFile];
            if (seen.nSize != nSize || seen.time != time) {
                seen = {nSize, time, 0, false};
                continue;
            }
            if (!seen.bGiven && ++seen.nQuiet >= m_nQuietPolls) {
                seen.bGiven = true;
                ready.push_back(strFile);
            }
        }
    }
    return ready;
}
