// Output paths that cannot take a signature, with what the upload says and how it ends: one
// table for the headless command, the dialog and the console program.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "upload/SUploadResult.h"

enum class EBadPath { DevFull, MissingFolder, Folder, BelowRegularFile, BelowProc, Empty };

struct SBadPath {
    const char* pszName;
    EBadPath ePath;
    const char* pszMessage;
    bool bStatusVisible;    // the status line afterwards
    const char* pszStatus;  // its text; "Status" is the text it has before any upload
    EUploadEnd eEnd;
};

inline void PrintTo(const SBadPath& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

inline constexpr const char* CANT_CREATE = "Can't open file for writing";

inline const SBadPath BAD_PATHS[] = {
#ifndef _WIN32  // only Linux has a device that is always full and a /proc
    {"DiskFull", EBadPath::DevFull,
     "Error writing /dev/full: No space left on device. Upload will abort.", true,
     "Upload aborted.", EUploadEnd::WriteFailed},
#endif
    {"FolderDoesNotExist", EBadPath::MissingFolder, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile},
    {"PathIsAFolder", EBadPath::Folder, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile},
    {"BelowARegularFile", EBadPath::BelowRegularFile, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile},
#ifndef _WIN32
    {"BelowProc", EBadPath::BelowProc, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile},
#endif
    {"EmptyName", EBadPath::Empty, "Error: You must enter a file name.", false, "Status",
     EUploadEnd::NoFileName},
};

// The case's path below folder, an existing folder; BelowRegularFile puts plain.txt there.
inline std::string BadPathFor(EBadPath ePath, const std::filesystem::path& folder) {
    switch (ePath) {
        case EBadPath::DevFull:
            return "/dev/full";
        case EBadPath::MissingFolder:
            return (folder / "missing" / "out.sig").string();
        case EBadPath::Folder:
            return folder.string();
        case EBadPath::BelowRegularFile:
            std::ofstream(folder / "plain.txt", std::ios::binary | std::ios::trunc) << "plain";
            return (folder / "plain.txt" / "out.sig").string();
        case EBadPath::BelowProc:
            return "/proc/nemra-out.sig";
        case EBadPath::Empty:
            break;
    }
    return "";
}
