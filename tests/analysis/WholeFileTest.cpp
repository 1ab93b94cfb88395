// A file written whole or not at all: a name already taken refused unless replacing, a link
// never followed, no piece of the new file left when it fails.
#include "analysis/CWholeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>

#include "UploadTestSupport.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

enum class EBefore { Nothing, File, LinkToVictim, DanglingLink, NoFolder, Folder, Fifo };

struct SWholeFileCase {
    const char* pszName;
    EBefore eBefore;
    bool bReplace;
    CWholeFile::EResult eResult;
    const char* pszReason;
    const char* pszAfter;  // what the name holds afterwards; nullptr: nothing
};

inline void PrintTo(const SWholeFileCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

using EResult = CWholeFile::EResult;

constexpr const char* NOT_REGULAR = "not a regular file; only a regular file is replaced";

const SWholeFileCase CASES[] = {
    {"New", EBefore::Nothing, false, EResult::Written, "", "new"},
    {"FileKept", EBefore::File, false, EResult::NameTaken, "File exists", "old"},
    {"FileReplaced", EBefore::File, true, EResult::Written, "", "new"},
    {"NoFolder", EBefore::NoFolder, true, EResult::Failed, "No such file or directory", nullptr},
    {"FolderKept", EBefore::Folder, true, EResult::NotRegular, NOT_REGULAR, nullptr},
#ifndef _WIN32  // links need privileges there
    {"LinkKept", EBefore::LinkToVictim, false, EResult::NotRegular, NOT_REGULAR, "victim"},
    {"DanglingLinkKept", EBefore::DanglingLink, false, EResult::NotRegular, NOT_REGULAR, nullptr},
    {"LinkKeptEvenWhenReplacing", EBefore::LinkToVictim, true, EResult::NotRegular, NOT_REGULAR,
     "victim"},
    // Opened for reading it would wait for a writer: the FIFO must be neither opened nor replaced.
    {"FifoKept", EBefore::Fifo, true, EResult::NotRegular, NOT_REGULAR, nullptr},
#endif
};

class CWholeFileTest : public ::testing::TestWithParam<SWholeFileCase> {
protected:
    // Nothing but the target and the victim is left in the folder.
    static void ExpectNoPieces(const fs::path& folder) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
};

TEST_P(CWholeFileTest, WritesWholeOrLeavesTheNameAsItWas) {
    const SWholeFileCase& c = GetParam();
    const fs::path folder = FreshPath("folder");
    fs::create_directories(folder);
    const fs::path victim = folder / "victim";
    WriteFileBytes(victim.string(), "victim");
    fs::path target = folder / "out.csv";
    switch (c.eBefore) {
        case EBefore::Nothing:
            break;
        case EBefore::File:
            WriteFileBytes(target.string(), "old");
            break;
        case EBefore::LinkToVictim:
            fs::create_symlink(victim, target);
            break;
        case EBefore::DanglingLink:
            fs::create_symlink(folder / "nowhere", target);
            break;
        case EBefore::NoFolder:
            target = folder / "no" / "out.csv";
            break;
        case EBefore::Folder:
            fs::create_directory(target);
            break;
        case EBefore::Fifo:
#ifndef _WIN32
            ASSERT_EQ(mkfifo(target.string().c_str(), 0600), 0);
#endif
            break;
    }

    std::string strReason;
    EXPECT_EQ(CWholeFile::Write(target.string(), "new", c.bReplace, strReason), c.eResult);
    EXPECT_EQ(strReason, c.pszReason);
    if (c.eBefore == EBefore::Folder || c.eBefore == EBefore::Fifo) {
        EXPECT_EQ(fs::symlink_status(target).type(),
                  c.eBefore == EBefore::Folder ? fs::file_type::directory : fs::file_type::fifo);
    } else {
        EXPECT_EQ(FileBytes(target.string()),
                  c.pszAfter ? std::optional<std::string>(c.pszAfter) : std::nullopt);
    }
    EXPECT_EQ(FileBytes(victim.string()), "victim");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    if (c.eResult == EResult::Written) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    }
    ExpectNoPieces(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, CWholeFileTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.pszName); });

#ifndef _WIN32
// The file size limit cuts the write short: the old file stays, and nothing of the new one.
TEST(CWholeFileLimitTest, AWriteCutShortLeavesTheOldFile) {
    const fs::path folder = FreshPath("folder");
    fs::create_directories(folder);
    const std::string strTarget = (folder / "out.csv").string();
    WriteFileBytes(strTarget, "old");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string strReason;
    const EResult eResult = CWholeFile::Write(strTarget, std::string(5000, 'x'), true, strReason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(eResult, EResult::Failed);
    EXPECT_EQ(strReason, "File too large");
    EXPECT_EQ(FileBytes(strTarget), "old");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "out.csv");
    }
}
#endif

}  // namespace
