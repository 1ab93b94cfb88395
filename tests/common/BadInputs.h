// Names a signature is read from that are not a plain file, with what the reader makes of each:
// one table for the reader, nemra-cli analyze and nemra-view. Each case is made in a folder of
// its own; a stream is fed by a thread, as a shell's <(cat f.sig) is fed by cat.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "analysis/CSignatureReader.h"

enum class EBadInput { Missing, Folder, Empty, TooLarge, DevZero, LonelyFifo, Stream, NotUtf8 };

struct SBadInput {
    const char* pszName;
    EBadInput eInput;
    const char* pszMessage;  // the reader's message; nullptr: read as a good signature
    // nemra-view's, where it differs: names reach it as UTF-8 text.
    const char* pszViewerMessage = nullptr;
};

inline void PrintTo(const SBadInput& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

inline const SBadInput BAD_INPUTS[] = {
    {"Missing", EBadInput::Missing, "cannot be opened for reading: No such file or directory"},
    {"Folder", EBadInput::Folder, "is a folder, not a signature file"},
    {"Empty", EBadInput::Empty, "the file is empty"},
    {"LargerThanASignature", EBadInput::TooLarge, "larger than a signature can be"},
#ifndef _WIN32  // only POSIX has these devices, FIFOs and byte names
    {"DevZero", EBadInput::DevZero, "larger than a signature can be"},
    {"FifoWithoutWriter", EBadInput::LonelyFifo, "the file is empty"},
    {"Stream", EBadInput::Stream, nullptr},
    {"NameNotUtf8", EBadInput::NotUtf8, nullptr,
     "the name is not valid UTF-8, so the file cannot be found by it"},
#endif
};

// A short step signature as the upload writes it.
inline const std::string GOOD_SIGNATURE =
    "Pelto 7200 step signature\r\n1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n"
    "\"Time\",\"Command\",\"Position\"\r\n0.00,0.000,0.200\r\n0.05,10.000,9.500\r\n"
    "0.10,10.000,9.980\r\n";

// Holds what a case needs while it is read (the stream's writer) and cleans up after.
class CBadInput {
public:
    CBadInput(EBadInput eInput, const std::filesystem::path& folder) {
        switch (eInput) {
            case EBadInput::Missing:
                m_strPath = (folder / "missing.sig").string();
                break;
            case EBadInput::Folder:
                std::filesystem::create_directories(folder / "folder.sig");
                m_strPath = (folder / "folder.sig").string();
                break;
            case EBadInput::Empty:
                m_strPath = Write(folder / "empty.sig", "");
                break;
            case EBadInput::TooLarge: {
                // The good signature's rows again and again, up past the bound.
                std::string strRows;
                while (strRows.size() < (1u << 20)) {
                    strRows += "0.10,10.000,9.980\r\n";
                }
                m_strPath = (folder / "large.sig").string();
                std::ofstream out(m_strPath, std::ios::binary);
                out << GOOD_SIGNATURE;
                for (std::size_t n = 0; n <= CSignatureReader::MAX_FILE_BYTES;
                     n += strRows.size()) {
                    out << strRows;
                }
                break;
            }
#ifndef _WIN32
            case EBadInput::DevZero:
                m_strPath = "/dev/zero";
                break;
            case EBadInput::LonelyFifo:
                m_strPath = (folder / "fifo.sig").string();
                mkfifo(m_strPath.c_str(), 0600);
                break;
            case EBadInput::Stream: {
                int fds[2];
                if (pipe(fds) == 0) {
                    m_nReadFd = fds[0];
                    m_strPath = "/dev/fd/" + std::to_string(fds[0]);
                    m_writer = std::thread([nFd = fds[1]] {
                        const std::string strBytes = GOOD_SIGNATURE;
                        (void)!write(nFd, strBytes.data(), strBytes.size());
                        close(nFd);
                    });
                }
                break;
            }
            case EBadInput::NotUtf8:
                m_strPath = Write(folder / "FV-101_\xE9t\xE9.sig", GOOD_SIGNATURE);
                break;
#else
            default:
                break;
#endif
        }
    }
    ~CBadInput() {
        if (m_writer.joinable()) {
            m_writer.join();
        }
#ifndef _WIN32
        if (m_nReadFd >= 0) {
            close(m_nReadFd);
        }
#endif
    }
    CBadInput(const CBadInput&) = delete;
    CBadInput& operator=(const CBadInput&) = delete;

    const std::string& Path() const {
        return m_strPath;
    }

private:
    static std::string Write(const std::filesystem::path& path, const std::string& strBytes) {
        std::ofstream(path, std::ios::binary) << strBytes;
        return path.string();
    }

    std::string m_strPath;
    std::thread m_writer;
    int m_nReadFd = -1;
};
