// Headless uploads from each device of the stand-in's built-in bus.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "SimulatedBus.h"
#include "UploadTestSupport.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"
#include "upload/SignatureFlags.h"

namespace {

std::string Summary(const char* pszType, int nCount, const char* pszSampleTime,
                    const char* pszPressure) {
    return std::string("ask:The signature was taken with the following parameters:\n\tType = ") +
           pszType + "\n\tSIG_COUNTER = " + std::to_string(nCount) +
           "\n\tSAMPLE_TIME = " + pszSampleTime + "\n\tPressure = " + pszPressure +
           "\n\nDo you want to upload now?";
}

const std::string TEST_MODE_QUESTION =
    "ask:Can't find SIG_FLAGS.  Do you want to run in test mode?";

float BigEndianFloat(const std::uint8_t* pBytes) {
    const std::uint32_t nBits = std::uint32_t{pBytes[0]} << 24 | std::uint32_t{pBytes[1]} << 16 |
                                std::uint32_t{pBytes[2]} << 8 | pBytes[3];
    float fValue;
    std::memcpy(&fValue, &nBits, sizeof(fValue));
    return fValue;
}

class CDefaultBusUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        ASSERT_EQ(m_session.ConnectAfresh(), 0);
    }

    std::string LineOf(const std::string& strTag) const { return DeviceLineOf(m_session, strTag); }

    CScriptedWindow UploadFrom(const std::string& strTag, const std::string& strFile,
                               std::deque<bool> answers) {
        CScriptedWindow window(LineOf(strTag), strFile, std::move(answers));
        CUploadCommand(m_session, window, TestClock()).Run(window.Request());
        EXPECT_EQ(window.m_nWaitDepth, 0);
        EXPECT_TRUE(window.m_answers.empty()) << "questions left unasked";
        return window;
    }

    // The file as the device's own parameters describe it, read straight through the session
    // on the VFD the upload left open, rows formatted by the C library in the "C" locale.
    std::string FileFromDevice(const std::string& strBlock) {
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        std::uint8_t nFlags = 0;
        std::uint8_t counter[2] = {};
        std::uint8_t sampleTime[4] = {};
        EXPECT_EQ(m_session.ReadObject(strBlock + ".SIG_FLAGS", &nFlags, 1), 0);
        EXPECT_EQ(m_session.ReadObject(strBlock + ".SIG_COUNTER", counter, 2), 0);
        EXPECT_EQ(m_session.ReadObject(strBlock + ".SAMPLE_TIME", sampleTime, 4), 0);
        const bool bPressure = (nFlags & SIGFLAG_PRESSURE) != 0;
        std::string strFile = (nFlags & SIGFLAG_RAMP) != 0 ? "Pelto 7200 ramp signature\r\n"
                                                           : "Pelto 7200 step signature\r\n";
        strFile += "1.0\r\n03/09/24\r\n0.0\r\nKestrio\r\n\"Time\",\"Command\",\"Position\"";
        strFile += bPressure ? ",\"Top pressure\",\"Bottom pressure\"\r\n" : "\r\n";
        const int nCount = counter[0] << 8 | counter[1];
        for (int i = 0; i < nCount; ++i) {
            const std::uint8_t index[2] = {static_cast<std::uint8_t>(i >> 8),
                                           static_cast<std::uint8_t>(i)};
            std::uint8_t data[32] = {};
            EXPECT_EQ(m_session.WriteObject(strBlock + ".SIG_INDEX", index, 2), 0);
            EXPECT_EQ(m_session.ReadObject(strBlock + ".SIG_DATA", data, 32), 0);
            const double dTime = static_cast<double>(BigEndianFloat(sampleTime)) *
                                 static_cast<double>(static_cast<float>(i));
            char row[512];
            if (bPressure) {
                std::snprintf(row, sizeof(row), "%.2f,%.3f,%.3f,%.3f,%.3f\r\n", dTime,
                              BigEndianFloat(data), BigEndianFloat(data + 4),
                              BigEndianFloat(data + 8), BigEndianFloat(data + 12));
            } else {
                std::snprintf(row, sizeof(row), "%.2f,%.3f,%.3f\r\n", dTime, BigEndianFloat(data),
                              BigEndianFloat(data + 4));
            }
            strFile += row;
        }
        return strFile;
    }

    CQuietPrompt m_prompt;
    CFieldbusSession m_session{m_prompt};
};

struct SSignatureDeviceCase {
    const char* pszTag;
    const char* pszBlock;
    std::deque<bool> answers;
    std::vector<std::string> shown;
    std::size_t nLines;
};

void PrintTo(const SSignatureDeviceCase& c, std::ostream* pOut) {
    *pOut << c.pszTag;
}

const SSignatureDeviceCase SIGNATURE_DEVICES[] = {
    {"FV-101", "SIG_FV101", {true}, {Summary("Ramp", 400, "0.100", "Yes")}, 6 + 400},
    {"FV-102", "SIG_FV102", {true}, {Summary("Step", 300, "0.050", "No ")}, 6 + 300},
    {"PV-205",
     "SIG_PV205",
     {true, true},
     {"ask:Signature not complete.  Continue anyway?", Summary("Ramp", 137, "0.100", "Yes")},
     6 + 137},
};

class CDefaultBusSignatureTest : public CDefaultBusUploadTest,
                                 public ::testing::WithParamInterface<SSignatureDeviceCase> {};

TEST_P(CDefaultBusSignatureTest, FileHoldsWhatTheDeviceHolds) {
    const SSignatureDeviceCase& c = GetParam();
    const std::string strFile = FreshPath(std::string(c.pszTag) + ".sig");
    const CScriptedWindow window = UploadFrom(c.pszTag, strFile, c.answers);

    EXPECT_EQ(window.m_shown, c.shown);
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");
    const std::string strBytes = FileBytes(strFile).value_or("");
    std::size_t nLines = 0;
    for (std::size_t n = 0; (n = strBytes.find("\r\n", n)) != std::string::npos; n += 2) {
        ++nLines;
    }
    EXPECT_EQ(nLines, c.nLines);
    EXPECT_EQ(strBytes, FileFromDevice(c.pszBlock));
}

INSTANTIATE_TEST_SUITE_P(DefaultBus, CDefaultBusSignatureTest,
                         ::testing::ValuesIn(SIGNATURE_DEVICES),
                         [](const ::testing::TestParamInfo<SSignatureDeviceCase>& info) {
                             std::string strName = info.param.pszTag;
                             strName.erase(strName.find('-'), 1);
                             return strName;
                         });

TEST_F(CDefaultBusUploadTest, DeviceWithoutSignatureBlockRunsInTestMode) {
    const std::string strFile = FreshPath("TV-310.sig");
    const CScriptedWindow window = UploadFrom("TV-310", strFile, {true, true});

    EXPECT_EQ(window.m_shown,
              (std::vector<std::string>{TEST_MODE_QUESTION, Summary("Ramp", 100, "0.300", "Yes")}));
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");
    const std::string strBytes = FileBytes(strFile).value_or("");
    const std::string strHeader =
        "Pelto 7200 ramp signature\r\n1.0\r\n03/09/24\r\n0.0\r\nKestrio\r\n"
        "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\r\n"
        "0.00,0.000,0.000,100.000,100.000\r\n"
        "0.30,0.020,0.020,100.011,99.991\r\n";
    EXPECT_EQ(strBytes.substr(0, strHeader.size()), strHeader);
    EXPECT_NE(strBytes.find("\r\n15.00,1.000,1.000,100.550,99.550\r\n"), std::string::npos);
    const std::string strLastRow = "\r\n29.70,1.980,1.980,101.089,99.109\r\n";
    ASSERT_GT(strBytes.size(), strLastRow.size());
    EXPECT_EQ(strBytes.substr(strBytes.size() - strLastRow.size()), strLastRow);

    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(PeekParameter("TV-310", "TB_TV310.STRATEGY"), (Bytes{0x00, 0x63}));
    EXPECT_EQ(PeekParameter("TV-310", "TB_TV310.ALERT_KEY"), (Bytes{0x0E}));
    EXPECT_EQ(PeekParameter("TV-310", "PID_TV310.STRATEGY"), (Bytes{0x00, 0x64}));
    EXPECT_EQ(PeekParameter("TV-310", "PID_TV310.HI_LIM"), (Bytes{0x3E, 0x99, 0x99, 0x9A}));
}

// Neither block kind of test mode: the unresolved SIG_FLAGS fails when read back.
TEST_F(CDefaultBusUploadTest, DeviceWithoutTestBlocksStopsAtTheFlagsRead) {
    const std::string strFile = FreshPath("TT-410.sig");
    const CScriptedWindow window = UploadFrom("TT-410", strFile, {true});

    EXPECT_EQ(window.m_shown,
              (std::vector<std::string>{TEST_MODE_QUESTION,
                                        "box:Error reading SIG_FLAGS. Upload will abort."}));
    EXPECT_TRUE(window.m_bStatusVisible);
    EXPECT_EQ(window.m_strStatus, "Defining Parameters ...");
    EXPECT_EQ(FileBytes(strFile), std::nullopt);
}

}  // namespace

namespace {

// The file that every build, on every platform, writes for FV-101 of the built-in bus on
// 9 March 2024; the Windows program's end-to-end run compares its own file with it too.
TEST_F(CDefaultBusUploadTest, FileOfFv101IsTheCommittedOneByteForByte) {
    const std::string strFile = FreshPath("FV-101.sig");
    UploadFrom("FV-101", strFile, {true});
    const std::optional<std::string> expected =
        FileBytes(std::string(UPLOAD_TEST_DATA_DIR) + "/default-bus-FV-101.sig");
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(FileBytes(strFile), expected);
}

}  // namespace
