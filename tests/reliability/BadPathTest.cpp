// Output paths that cannot take a signature: each gives a clear message and leaves the window
// ready, so the next upload to a good path succeeds from the same window and session.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BadPaths.h"
#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "ReliabilityTestSupport.h"
#include "UploadTestSupport.h"
#include "upload/CUploadCommand.h"

namespace {

const char* const DEVICE = "FV-102";  // a complete step signature of 300 samples

class CBadPathTest : public ::testing::TestWithParam<SBadPath> {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        m_folder = std::filesystem::path(FreshPath("good.sig")).parent_path();
        m_pSession = std::make_unique<CFieldbusSession>(m_prompt);
        ASSERT_EQ(m_pSession->ConnectAfresh(), 0);
    }

    std::string LineOf(const std::string& strTag) const {
        return DeviceLineOf(*m_pSession, strTag);
    }

    static std::vector<std::string> Boxes(const CScriptedWindow& window) {
        std::vector<std::string> boxes;
        for (const std::string& strShown : window.m_shown) {
            if (strShown.rfind("box:", 0) == 0) {
                boxes.push_back(strShown.substr(4));
            }
        }
        return boxes;
    }

    CRecordingPrompt m_prompt;
    std::unique_ptr<CFieldbusSession> m_pSession;
    std::filesystem::path m_folder;
};

TEST_P(CBadPathTest, ClearMessageThenTheNextUploadSucceeds) {
    const SBadPath& c = GetParam();
    const std::string strGood = (m_folder / "good.sig").string();
    CScriptedWindow window(LineOf(DEVICE), BadPathFor(c.ePath, m_folder));
    window.m_bOkWhenUnscripted = true;

    const SUploadResult result =
        CUploadCommand(*m_pSession, window, TestClock()).Run(window.Request());

    EXPECT_EQ(result.eEnd, c.eEnd);
    EXPECT_EQ(Boxes(window), std::vector<std::string>{c.pszMessage});
    EXPECT_EQ(window.m_bStatusVisible, c.bStatusVisible);
    EXPECT_EQ(window.m_strStatus, c.pszStatus);
    EXPECT_FALSE(window.m_bProgressVisible);
    EXPECT_EQ(window.m_nWaitDepth, 0);
    EXPECT_EQ(window.m_calls.back(), "wait:end");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
    if (c.ePath == EBadPath::BelowRegularFile) {
        EXPECT_EQ(FileBytes((m_folder / "plain.txt").string()), "plain");
    }
    if (c.ePath == EBadPath::Locked) {
        EXPECT_EQ(FileBytes((m_folder / "locked.sig").string()), LOCKED_BYTES);
    }

    window.m_strFile = strGood;
    window.m_shown.clear();
    CUploadCommand(*m_pSession, window, TestClock()).Run(window.Request());

    EXPECT_TRUE(Boxes(window).empty());
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");
    EXPECT_EQ(window.m_nWaitDepth, 0);
    const std::optional<std::string> file = FileBytes(strGood);
    ASSERT_TRUE(file.has_value());
    ExpectHeaderAndWholeRows(CrlfLines(*file), 300);
    EXPECT_TRUE(m_prompt.m_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CBadPathTest, ::testing::ValuesIn(BAD_PATHS),
                         [](const ::testing::TestParamInfo<SBadPath>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
