// The Upload command on values the device gives that are not finite numbers, or a sample time
// not above 0: every row written as given, and the upload is not called complete without a
// warning naming the first such value.
#include <gtest/gtest.h>

#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "OddValues.h"
#include "UploadTestSupport.h"
#include "upload/CUploadCommand.h"

namespace {

class COddValuesUploadTest : public ::testing::TestWithParam<SOddValues> {
protected:
    void SetUp() override {
        ASSERT_EQ(nifsimLoadBus(OddValuesBusJson(GetParam()).c_str()), 0);
        ASSERT_EQ(m_session.ConnectAfresh(), 0);
    }
    void TearDown() override {
        nifsimClearFaults();
        m_session.Close(DESCRIPTOR_LINK);
        m_session.Close(DESCRIPTOR_SESSION);
        nifsimUseDefaultBus();
    }

    CQuietPrompt m_prompt;
    CFieldbusSession m_session{m_prompt};
};

TEST_P(COddValuesUploadTest, WrittenAsGivenAndWarnedOf) {
    const SOddValues& c = GetParam();
    const std::string strFile = FreshPath("odd.sig");
    CScriptedWindow window(DeviceLineOf(m_session, "FV-ODD"), strFile);
    window.m_bOkWhenUnscripted = true;
    AnswerWithOddValues(c);

    const SUploadResult result =
        CUploadCommand(m_session, window, TestClock()).Run(window.Request());

    EXPECT_EQ(result.eEnd, EUploadEnd::Complete);
    EXPECT_EQ(result.nRows, static_cast<int>(c.samples.size()));
    EXPECT_EQ(result.strNotFinite, c.pszWarning != nullptr ? c.pszWarning : "");
    std::vector<std::string> boxes;
    for (const std::string& strShown : window.m_shown) {
        if (strShown.rfind("box:", 0) == 0) {
            boxes.push_back(strShown.substr(4));
        }
    }
    if (c.pszWarning != nullptr) {
        EXPECT_EQ(boxes, std::vector<std::string>{std::string("Warning: ") + c.pszWarning +
                                                  ". The file holds the values as the device "
                                                  "gave them."});
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");
    const std::optional<std::string> file = FileBytes(strFile);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find(c.pszInFile), std::string::npos) << *file;
}

INSTANTIATE_TEST_SUITE_P(Values, COddValuesUploadTest, ::testing::ValuesIn(OddValueCases()),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
