// nemra-cli on buses whose lines cannot be taken at their word: the device named is the one
// uploaded, a tag two devices share is refused by name, a list as full as one call holds is
// said, and no table carries a control character to the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "CTestConsole.h"
#include "HostileBuses.h"
#include "UploadTestSupport.h"
#include "cli/ExitCodes.h"
#include "simulator/nifsim.h"

namespace {

namespace fs = std::filesystem;

int RowsOf(const std::string& strFile) {
    const std::optional<std::string> bytes = FileBytes(strFile);
    return bytes ? static_cast<int>(std::count(bytes->begin(), bytes->end(), '\n')) - 6 : -1;
}

// Line ends and the summary question's tabs only: an escape or a carriage return would reach
// the terminal.
bool HoldsControlCharacters(const std::string& strText) {
    return std::any_of(strText.begin(), strText.end(), [](char c) {
        const auto nByte = static_cast<unsigned char>(c);
        return (nByte < 0x20 && c != '\n' && c != '\t') || nByte == 0x7F;
    });
}

class CHostileBusCliTest : public ::testing::TestWithParam<SHostileBus> {
protected:
    void SetUp() override {
        m_strBus = FreshPath("bus.json");
        WriteFileBytes(m_strBus, HostileBusJson(GetParam()));
    }
    void TearDown() override {
        nifsimUseDefaultBus();
        EXPECT_EQ(nifsimOpenDescriptors(), 0u) << "left open by the program";
    }

    int Run(const std::vector<std::string>& args, CTestConsole& console) {
        EXPECT_EQ(nifsimLoadBus(FileBytes(m_strBus)->c_str()), 0);
        return RunCli(args, console);
    }

    const SHostileDevice& Chosen() const { return GetParam().devices[GetParam().nChosen]; }

    std::string m_strBus;
};

TEST_P(CHostileBusCliTest, UploadOfTheChosenTag) {
    const std::string strFile = FreshPath("chosen.sig");
    CTestConsole console;
    const int nExit = Run({"upload", Chosen().strTag, strFile, "--yes"}, console);
    const std::string strErr = console.ErrText();
    switch (GetParam().eChoice) {
        case EHostileChoice::Uploads:
            EXPECT_EQ(nExit, 0) << strErr;
            EXPECT_EQ(RowsOf(strFile), Chosen().nSamples);
            break;
        case EHostileChoice::SameTag:
            EXPECT_EQ(nExit, ExitStatus(EExit::SameTag));
            EXPECT_NE(strErr.find("2 devices on the bus have the tag FV-101 (FV-101 [14] ID=ID-A, "
                                  "FV-101 [15] ID=ID-B); the library opens devices by tag"),
                      std::string::npos)
                << strErr;
            EXPECT_FALSE(fs::exists(strFile));
            break;
        case EHostileChoice::ListFull:
            EXPECT_EQ(nExit, ExitStatus(EExit::NoDevice));
            EXPECT_NE(strErr.find("the bus listed 250 devices, as many as one list call holds"),
                      std::string::npos)
                << strErr;
            break;
        case EHostileChoice::BlocksFull:
            EXPECT_EQ(nExit, ExitStatus(EExit::Bus));
            EXPECT_NE(strErr.find("the VFD listed 20 blocks, as many as one list call holds"),
                      std::string::npos)
                << strErr;
            break;
    }
    EXPECT_FALSE(HoldsControlCharacters(strErr)) << strErr;
}

TEST_P(CHostileBusCliTest, DevicesListEscapesAndSaysWhenTheListIsFull) {
    CTestConsole console;
    EXPECT_EQ(Run({"devices"}, console), 0);
    EXPECT_FALSE(HoldsControlCharacters(console.OutText())) << console.OutText();
    const std::string strOut = console.OutText();
    const auto nLines = static_cast<std::size_t>(std::count(strOut.begin(), strOut.end(), '\n'));
    EXPECT_EQ(nLines,
              std::min<std::size_t>(GetParam().devices.size(), CFieldbusSession::DEVICE_CAPACITY));
    EXPECT_EQ(console.ErrText().find("as many as one list call holds") != std::string::npos,
              GetParam().eChoice == EHostileChoice::ListFull)
        << console.ErrText();
}

TEST_P(CHostileBusCliTest, RoundUploadsEachDeviceOrSaysWhyNot) {
    const fs::path folder = fs::path(FreshPath("round")).parent_path() / "round";
    fs::remove_all(folder);
    fs::create_directories(folder);
    CTestConsole console;
    const int nExit = Run({"upload", "--all", folder.string(), "--yes"}, console);
    const std::string strOut = console.OutText();
    EXPECT_FALSE(HoldsControlCharacters(strOut)) << strOut;
    EXPECT_FALSE(HoldsControlCharacters(console.ErrText())) << console.ErrText();
    if (GetParam().eChoice == EHostileChoice::Uploads) {
        EXPECT_EQ(nExit, 0) << strOut;
        std::size_t nFiles = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            ++nFiles;
            EXPECT_GT(RowsOf(entry.path().string()), 0) << entry.path();
        }
        EXPECT_EQ(nFiles, GetParam().devices.size());
        return;
    }
    EXPECT_EQ(nExit, ExitStatus(EExit::RoundFailed)) << strOut;
    const char* pszWhy = GetParam().eChoice == EHostileChoice::SameTag
                             ? "failed: another device has this tag"
                         : GetParam().eChoice == EHostileChoice::BlocksFull
                             ? "failed: no SIG_FLAGS among the 20 blocks"
                             : nullptr;
    if (pszWhy != nullptr) {
        EXPECT_NE(strOut.find(pszWhy), std::string::npos) << strOut;
    } else {
        EXPECT_NE(console.ErrText().find("devices past them are not in this round"),
                  std::string::npos)
            << console.ErrText();
    }
}

#ifndef _WIN32  // Windows names cannot hold control characters
// A file name with an escape in it is named in messages escaped, as a tag is.
TEST(CHostileNameCliTest, APathsControlCharactersAreShownEscaped) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    const std::string strFile =
        (fs::path(FreshPath("x")).parent_path() / "missing" / "out\x1B[2J.sig").string();
    CTestConsole console;
    EXPECT_EQ(RunCli({"upload", "FV-102", strFile, "--yes"}, console), ExitStatus(EExit::File));
    EXPECT_FALSE(HoldsControlCharacters(console.ErrText())) << console.ErrText();
    EXPECT_NE(console.ErrText().find("out\\x1B[2J.sig: No such file or directory"),
              std::string::npos)
        << console.ErrText();
    EXPECT_EQ(nifsimOpenDescriptors(), 0u);
}
#endif

INSTANTIATE_TEST_SUITE_P(Buses, CHostileBusCliTest, ::testing::ValuesIn(HostileBuses()),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
