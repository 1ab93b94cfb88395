// Output paths that cannot take a signature, with what the upload says and how it ends: one
// table for the headless command, the dialog and the console program. The dialog's message
// stays its own; the console program adds the path and the system's reason.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "upload/CSignatureFile.h"
#include "upload/SUploadResult.h"

enum class EBadPath {
    DevFull,
    MissingFolder,
    Folder,
    BelowRegularFile,
    BelowProc,
    FifoWithoutReader,
    Locked,
    Empty
};

struct SBadPath {
    const char* pszName;
    EBadPath ePath;
    const char* pszMessage;
    bool bStatusVisible;    // the status line afterwards
    const char* pszStatus;  // its text; "Status" is the text it has before any upload
    EUploadEnd eEnd;
    const char* pszReason;  // what nemra-cli says after "PATH: "; nullptr: the message said it
};

inline void PrintTo(const SBadPath& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

inline constexpr const char* CANT_CREATE = "Can't open file for writing";
#ifdef _WIN32  // the C runtime's texts for these
inline constexpr const char* IS_A_FOLDER = "Permission denied";
inline constexpr const char* BELOW_A_FILE = "No such file or directory";
inline constexpr const char* NAME_TOO_LONG = "No such file or directory";
#else
inline constexpr const char* IS_A_FOLDER = "Is a directory";
inline constexpr const char* BELOW_A_FILE = "Not a directory";
inline constexpr const char* NAME_TOO_LONG = "File name too long";
#endif

inline const SBadPath BAD_PATHS[] = {
#ifndef _WIN32  // only Linux has a device that is always full and a /proc
    {"DiskFull", EBadPath::DevFull,
     "Error writing /dev/full: No space left on device. Upload will abort.", true,
     "Upload aborted.", EUploadEnd::WriteFailed, nullptr},
#endif
    {"FolderDoesNotExist", EBadPath::MissingFolder, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile, "No such file or directory"},
    {"PathIsAFolder", EBadPath::Folder, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile, IS_A_FOLDER},
    {"BelowARegularFile", EBadPath::BelowRegularFile, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile, BELOW_A_FILE},
#ifndef _WIN32
    {"BelowProc", EBadPath::BelowProc, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile, "No such file or directory"},
    // Refused at once rather than waiting for a reader that never comes.
    {"FifoWithoutReader", EBadPath::FifoWithoutReader, CANT_CREATE, false,
     "Defining Parameters ...", EUploadEnd::CantCreateFile, "No such device or address"},
#endif
    {"WrittenByAnotherProgram", EBadPath::Locked, CANT_CREATE, false, "Defining Parameters ...",
     EUploadEnd::CantCreateFile, "another program is writing it"},
    {"EmptyName", EBadPath::Empty, "Error: You must enter a file name.", false, "Status",
     EUploadEnd::NoFileName, nullptr},
};

// The bytes the locked file holds, a header its writer wrote: a refused upload leaves them.
inline constexpr const char* LOCKED_BYTES =
    "Pelto 7200 step signature\r\n1.0\r\n03/09/24\r\n0.0\r\nKestrio\r\n"
    "\"Time\",\"Command\",\"Position\"\r\n";

// Another writer of the locked file, as a second program would hold it; one at a time.
inline std::unique_ptr<CSignatureFile>& LockHolder() {
    static std::unique_ptr<CSignatureFile> s_pHolder;
    return s_pHolder;
}

// The case's path below folder, an existing folder; BelowRegularFile puts plain.txt there,
// Locked a file that LockHolder() is writing until the next case.
inline std::string BadPathFor(EBadPath ePath, const std::filesystem::path& folder) {
    LockHolder().reset();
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
        case EBadPath::FifoWithoutReader: {
#ifndef _WIN32
            const std::string strPath = (folder / "fifo.sig").string();
            mkfifo(strPath.c_str(), 0600);
            return strPath;
#else
            break;
#endif
        }
        case EBadPath::Locked: {
            const std::string strPath = (folder / "locked.sig").string();
            LockHolder() = std::make_unique<CSignatureFile>();
            LockHolder()->Create(strPath);
            LockHolder()->WriteHeader(0x00, SDate{2024, 3, 9});
            return strPath;
        }
        case EBadPath::Empty:
            break;
    }
    return "";
}
