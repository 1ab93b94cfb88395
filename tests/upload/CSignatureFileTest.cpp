#include "upload/CSignatureFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <optional>
#include <string>

#include "BadPaths.h"
#include "UploadTestSupport.h"
#include "upload/SignatureFlags.h"

namespace {

const SDate NOV_5_1999{1999, 11, 5};
const char* const COMMON_HEADER = "1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n";

struct SHeaderCase {
    std::uint8_t nFlags;
    const char* pszFirstLine;
    const char* pszTitles;
};

// Only the ramp and pressure bits change the header; complete and unknown bits do not.
TEST(CSignatureFileTest, HeaderFollowsRampAndPressureBits) {
    const SHeaderCase cases[] = {
        {0x00, "Pelto 7200 step signature\r\n", "\"Time\",\"Command\",\"Position\"\r\n"},
        {SIGFLAG_RAMP | SIGFLAG_COMPLETE, "Pelto 7200 ramp signature\r\n",
         "\"Time\",\"Command\",\"Position\"\r\n"},
        {SIGFLAG_PRESSURE | 0xF1, "Pelto 7200 step signature\r\n",
         "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\r\n"},
        {SIGFLAG_RAMP | SIGFLAG_PRESSURE, "Pelto 7200 ramp signature\r\n",
         "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\r\n"},
    };
    for (const SHeaderCase& c : cases) {
        const std::string strPath = FreshPath("header.sig");
        {
            CSignatureFile file;
            ASSERT_TRUE(file.Create(strPath));
            EXPECT_TRUE(file.WriteHeader(c.nFlags, NOV_5_1999));
            EXPECT_TRUE(file.Close());
        }
        EXPECT_EQ(FileBytes(strPath), std::string(c.pszFirstLine) + COMMON_HEADER + c.pszTitles)
            << "flags " << int{c.nFlags};
    }
}

TEST(CSignatureFileTest, DateIsTwoDigitMonthDayAndYear) {
    const struct {
        SDate date;
        const char* pszLine;
    } cases[] = {
        {{1999, 11, 5}, "11/05/99"},
        {{2000, 1, 31}, "01/31/00"},
        {{2007, 12, 1}, "12/01/07"},
    };
    for (const auto& c : cases) {
        const std::string strPath = FreshPath("date.sig");
        {
            CSignatureFile file;
            ASSERT_TRUE(file.Create(strPath));
            file.WriteHeader(0, c.date);
        }
        const std::string strBytes = FileBytes(strPath).value_or("");
        EXPECT_NE(strBytes.find("\r\n1.0\r\n" + std::string(c.pszLine) + "\r\n0.0\r\n"),
                  std::string::npos)
            << strBytes;
    }
}

// Without the pressure bit the pressures the record carries are left out.
TEST(CSignatureFileTest, RowsHaveThreeOrFiveFields) {
    const SSignatureSample sample{12.5f, -0.25f, 101.125f, 99.0f};
    const struct {
        std::uint8_t nFlags;
        const char* pszRow;
    } cases[] = {
        {0, "0.75,12.500,-0.250\r\n"},
        {SIGFLAG_PRESSURE, "0.75,12.500,-0.250,101.125,99.000\r\n"},
    };
    for (const auto& c : cases) {
        const std::string strPath = FreshPath("rows.sig");
        std::string strHeader;
        {
            CSignatureFile file;
            ASSERT_TRUE(file.Create(strPath));
            ASSERT_TRUE(file.WriteHeader(c.nFlags, NOV_5_1999));
            strHeader = FileBytes(strPath).value_or("");
            file.BeginRow(0.25f, 3);
            EXPECT_TRUE(file.EndRow(sample));
        }
        EXPECT_EQ(FileBytes(strPath), strHeader + c.pszRow);
    }
}

TEST(CSignatureFileTest, CreateEmptiesAnExistingFile) {
    const std::string strPath = FreshPath("old.sig");
    WriteFileBytes(strPath, std::string(1000, 'x'));
    {
        CSignatureFile file;
        ASSERT_TRUE(file.Create(strPath));
    }
    EXPECT_EQ(FileBytes(strPath), "");
}

// Only a name taken, by a file or a link, moves on to the next; any other refusal is the end.
TEST(CSignatureFileTest, NextFreeTakesTheNextNameOnlyPastTakenOnes) {
    const std::filesystem::path folder =
        std::filesystem::path(FreshPath("x")).parent_path() / "n.d";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string strPath = (folder / "out.sig").string();
    WriteFileBytes(strPath, "taken");
    WriteFileBytes((folder / "out-2.sig").string(), "taken");
    CSignatureFile file;
    ASSERT_TRUE(file.Create(strPath, EFileCreation::NextFree)) << file.ErrorText();
    EXPECT_EQ(file.Path(), (folder / "out-3.sig").string());
    EXPECT_EQ(FileBytes(strPath), "taken");
    file.Close();

    CSignatureFile tooLong;
    EXPECT_FALSE(tooLong.Create((folder / (std::string(300, 'N') + ".sig")).string(),
                                EFileCreation::NextFree));
    EXPECT_EQ(tooLong.ErrorText(), NAME_TOO_LONG);

    // The search ends: with every numbered name taken it says so.
    for (int n = 1; n <= CSignatureFile::MAX_NAME_NUMBER; ++n) {
        WriteFileBytes(CSignatureFile::NumberedName((folder / "full.sig").string(), n), "");
    }
    CSignatureFile full;
    EXPECT_FALSE(full.Create((folder / "full.sig").string(), EFileCreation::NextFree));
    EXPECT_EQ(full.ErrorText(),
              "every name up to " + (folder / "full-999.sig").string() + " is taken");

    EXPECT_EQ(CSignatureFile::NumberedName((folder / ".sig").string(), 2),
              (folder / ".sig-2").string());
    EXPECT_EQ(CSignatureFile::NumberedName((folder / "a.tar.gz").string(), 12),
              (folder / "a.tar-12.gz").string());
    EXPECT_EQ(CSignatureFile::NumberedName((folder / "plain").string(), 3),
              (folder / "plain-3").string());
}

// What may lie at the name or happen to it while the file is written, and how the writer
// ends: refused at Create with the bytes there kept, or failing at Close with the reason.
enum class EFileFate { NameTaken, LinkPlanted, Locked, FolderRemoved, Replaced, CutShort };

struct SFileFate {
    const char* pszName;
    EFileFate eFate;
    EFileCreation eCreation;
    bool bCreates;
    const char* pszReason;
};

const SFileFate FILE_FATES[] = {
    {"NewNameTaken", EFileFate::NameTaken, EFileCreation::New, false, "File exists"},
#ifndef _WIN32  // links, and removing or renaming a file that is open
    {"NewThroughALink", EFileFate::LinkPlanted, EFileCreation::New, false, "File exists"},
#endif
    {"LockedByAnotherWriter", EFileFate::Locked, EFileCreation::Replace, false,
     "another program is writing it"},
#ifndef _WIN32
    {"FolderRemovedBeforeClose", EFileFate::FolderRemoved, EFileCreation::Replace, true,
     "No such file or directory"},
    {"ReplacedBeforeClose", EFileFate::Replaced, EFileCreation::Replace, true,
     "another file has taken its name"},
    {"CutShortBeforeClose", EFileFate::CutShort, EFileCreation::Replace, true,
     "it holds 10 bytes, not the 118 written"},
#endif
};

class CSignatureFileFateTest : public ::testing::TestWithParam<SFileFate> {};

TEST_P(CSignatureFileFateTest, RefusedOrFailsWithTheReason) {
    const SFileFate& c = GetParam();
    const std::filesystem::path folder = std::filesystem::path(FreshPath("x")).parent_path() / "f";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string strPath = (folder / "out.sig").string();
    const std::string strVictim = (folder / "victim.txt").string();
    WriteFileBytes(strVictim, "victim");
    CSignatureFile holder;
    switch (c.eFate) {
        case EFileFate::NameTaken:
            WriteFileBytes(strPath, "victim");
            break;
        case EFileFate::LinkPlanted:
            std::filesystem::create_symlink(strVictim, strPath);
            break;
        case EFileFate::Locked:
            ASSERT_TRUE(holder.Create(strPath));
            ASSERT_TRUE(holder.WriteHeader(0, NOV_5_1999));
            break;
        default:
            break;
    }
    const std::optional<std::string> before = FileBytes(strPath);
    CSignatureFile file;
    ASSERT_EQ(file.Create(strPath, c.eCreation), c.bCreates) << file.ErrorText();
    if (!c.bCreates) {
        EXPECT_EQ(file.ErrorText(), c.pszReason);
        EXPECT_EQ(file.Locked(), c.eFate == EFileFate::Locked);
        EXPECT_EQ(FileBytes(strPath), before);
        EXPECT_EQ(FileBytes(strVictim), "victim");
        return;
    }
    ASSERT_TRUE(file.WriteHeader(SIGFLAG_PRESSURE, NOV_5_1999));
    switch (c.eFate) {
        case EFileFate::FolderRemoved:
            std::filesystem::remove_all(folder);
            break;
        case EFileFate::Replaced:
            std::filesystem::rename(strVictim, strPath);
            break;
        case EFileFate::CutShort:
            std::filesystem::resize_file(strPath, 10);
            break;
        default:
            break;
    }
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.ErrorText(), c.pszReason);
}

INSTANTIATE_TEST_SUITE_P(Fates, CSignatureFileFateTest, ::testing::ValuesIn(FILE_FATES),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(CSignatureFileTest, CreateFailsInAMissingFolder) {
    CSignatureFile file;
    EXPECT_FALSE(file.Create(FreshPath("none") + "/file.sig"));
    EXPECT_TRUE(file.Close());
}

// A device that is always full and a file size limit exist only on Linux.
#ifndef _WIN32
TEST(CSignatureFileTest, FullDeviceFailsAtTheFirstWriteWithTheSystemReason) {
    CSignatureFile file;
    ASSERT_TRUE(file.Create("/dev/full"));
    EXPECT_FALSE(file.WriteHeader(0, NOV_5_1999));
    EXPECT_EQ(file.ErrorText(), "No space left on device");
    file.BeginRow(0.05f, 0);
    EXPECT_FALSE(file.EndRow(SSignatureSample{}));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.ErrorText(), "No space left on device");
}

// A file size limit lets a row go out in part, as a disk filling up does.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t nBytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = nBytes;
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_oldHandler);
    }
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_saved{};
    sighandler_t m_oldHandler{};
    bool m_bSet = false;
};

TEST(CSignatureFileTest, RowCutShortByAFullDiskIsRemoved) {
    const std::string strPath = FreshPath("limited.sig");
    const SSignatureSample sample{1.0f, 2.0f, 3.0f, 4.0f};
    std::string strWhole;
    {
        CSignatureFile file;
        ASSERT_TRUE(file.Create(strPath));
        file.WriteHeader(SIGFLAG_PRESSURE, NOV_5_1999);
        file.BeginRow(0.5f, 0);
        file.EndRow(sample);
        strWhole = FileBytes(strPath).value_or("");
    }
    const std::string strRow = "0.00,1.000,2.000,3.000,4.000\r\n";
    ASSERT_GT(strWhole.size(), strRow.size());
    ASSERT_EQ(strWhole.substr(strWhole.size() - strRow.size()), strRow);

    CSignatureFile file;
    ASSERT_TRUE(file.Create(strPath));
    {
        CFileSizeLimit limit(strWhole.size() + 10);
        ASSERT_TRUE(limit.IsSet());
        ASSERT_TRUE(file.WriteHeader(SIGFLAG_PRESSURE, NOV_5_1999));
        file.BeginRow(0.5f, 0);
        ASSERT_TRUE(file.EndRow(sample));
        file.BeginRow(0.5f, 1);
        EXPECT_FALSE(file.EndRow(sample));
        EXPECT_EQ(file.ErrorText(), "File too large");
        EXPECT_EQ(FileBytes(strPath).value_or("").size(), strWhole.size() + 10);
    }
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(FileBytes(strPath), strWhole);
}
#endif

}  // namespace
