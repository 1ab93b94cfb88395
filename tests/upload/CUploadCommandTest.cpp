#include "upload/CUploadCommand.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CCommaLocale.h"
#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "SimulatedBus.h"
#include "UploadTestSupport.h"
#include "fieldbus/BlockKinds.h"
#include "simulator/nifsim.h"
#include "tests/CTestEnvironment.h"
#include "upload/SignatureFlags.h"

namespace {

constexpr NifStatus FAULT = 0x7E57;
const SDate NOV_5_1999{1999, 11, 5};

CTestClock ClockOn(const SDate& date) {
    CTestClock clock;
    clock.m_local.date = date;
    return clock;
}
const std::string SIGNATURE_BLOCK = "SIG_1";

const SBusSignature RAMP_SIGNATURE{
    SIGFLAG_RAMP | SIGFLAG_COMPLETE | SIGFLAG_PRESSURE,
    0.1f,
    {
        {0.0f, 0.0f, 100.0f, 100.0f},
        {12.5f, 11.25f, 101.3f, 98.7f},
        {25.125f, 24.0005f, 102.6f, 97.4f},
        {-1.5f, -0.0004f, 0.0f, 3.4e38f},
        {100.0f, 99.9995f, 55.555f, 44.4445f},
    },
};
const SBusSignature STEP_SIGNATURE{
    SIGFLAG_COMPLETE, 0.05f, {{0.0f, 0.2f, 7.0f, 8.0f}, {10.0f, 9.5f, 6.0f, 5.0f}}};
const SBusSignature EMPTY_SIGNATURE{SIGFLAG_RAMP | SIGFLAG_COMPLETE | SIGFLAG_PRESSURE, 0.2f, {}};
const SBusSignature INCOMPLETE_SIGNATURE{
    SIGFLAG_RAMP, 0.5f, {{1.0f, 2.0f, 3.0f, 4.0f}, {5.0f, 6.0f, 7.0f, 8.0f}}};

SBusDevice SignatureDevice(const std::string& strTag, std::uint8_t nNode,
                           const SBusSignature& signature) {
    // A block of another kind comes first, so finding the signature block takes a search.
    return {"0050434C2D5A-" + strTag,
            strTag,
            nNode,
            "VFD_" + strTag,
            {{"TB_1", BLOCK_KIND_TEST_1, {{"ALERT_KEY", {0x01}}}, std::nullopt},
             {SIGNATURE_BLOCK, BLOCK_KIND_SIGNATURE, {}, signature}}};
}

SBusDevice TestModeDevice() {
    return {"0050434C2D5A-PV-TEST",
            "PV-TEST",
            0x30,
            "VFD_TEST",
            {{"TB_1",
              BLOCK_KIND_TEST_1,
              {{"ALERT_KEY", {0x00}},
               {"STRATEGY", {0x00, 0x00}},
               {"TAG_DESC", std::vector<std::uint8_t>(32, 'A')}},
              std::nullopt},
             {"TB_2",
              BLOCK_KIND_TEST_2,
              {{"STRATEGY", {0x00, 0x07}}, {"HI_LIM", {0x42, 0xC8, 0x00, 0x00}}},
              std::nullopt}}};
}

std::vector<SBusDevice> TestBus() {
    return {SignatureDevice("PV-RAMP", 0x14, RAMP_SIGNATURE),
            SignatureDevice("PV-STEP", 0x0A, STEP_SIGNATURE),
            SignatureDevice("PV-EMPTY", 0x1F, EMPTY_SIGNATURE),
            SignatureDevice("PV-INCOMPLETE", 0x21, INCOMPLETE_SIGNATURE), TestModeDevice()};
}

std::string Summary(const char* pszType, int nCount, const char* pszSampleTime,
                    const char* pszPressure) {
    return std::string("The signature was taken with the following parameters:\n\tType = ") +
           pszType + "\n\tSIG_COUNTER = " + std::to_string(nCount) +
           "\n\tSAMPLE_TIME = " + pszSampleTime + "\n\tPressure = " + pszPressure +
           "\n\nDo you want to upload now?";
}

const std::string RAMP_SUMMARY = Summary("Ramp", 5, "0.100", "Yes");
const std::string ASK_RAMP = "ask:" + RAMP_SUMMARY;
const std::string TEST_MODE_QUESTION = "Can't find SIG_FLAGS.  Do you want to run in test mode?";
const std::string INCOMPLETE_QUESTION = "Signature not complete.  Continue anyway?";

std::string Header(std::uint8_t nFlags) {
    std::string strHeader = (nFlags & SIGFLAG_RAMP) != 0 ? "Pelto 7200 ramp signature\r\n"
                                                         : "Pelto 7200 step signature\r\n";
    strHeader += "1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n\"Time\",\"Command\",\"Position\"";
    if ((nFlags & SIGFLAG_PRESSURE) != 0) {
        strHeader += ",\"Top pressure\",\"Bottom pressure\"";
    }
    return strHeader + "\r\n";
}

// The file the C library's formatting gives in the "C" locale for the first nRows samples.
std::string ExpectedFile(const SBusSignature& signature, std::size_t nRows) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::string strFile = Header(signature.nFlags);
    for (std::size_t i = 0; i < nRows; ++i) {
        const SSignatureSample& s = signature.samples[i];
        const double dTime =
            static_cast<double>(signature.fSampleTime) * static_cast<double>(static_cast<float>(i));
        char row[512];
        if ((signature.nFlags & SIGFLAG_PRESSURE) != 0) {
            std::snprintf(row, sizeof(row), "%.2f,%.3f,%.3f,%.3f,%.3f\r\n", dTime, s.fCommand,
                          s.fPosition, s.fTopPressure, s.fBottomPressure);
        } else {
            std::snprintf(row, sizeof(row), "%.2f,%.3f,%.3f\r\n", dTime, s.fCommand, s.fPosition);
        }
        strFile += row;
    }
    return strFile;
}

std::string ExpectedFile(const SBusSignature& signature) {
    return ExpectedFile(signature, signature.samples.size());
}

std::vector<std::string> Lines(const std::string& strFile) {
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = strFile.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2) {
        lines.push_back(strFile.substr(nStart, nEnd - nStart));
    }
    EXPECT_EQ(nStart, strFile.size()) << "text after the last CRLF";
    return lines;
}

class CUploadCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(nifsimLoadBus(BusJson(TestBus()).c_str()), 0);
        nifsimSetLatencyUs(0);
        m_pSession = Connected();
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
    }

    // A session after Refresh, with the stand-in's counters starting afresh.
    std::unique_ptr<CFieldbusSession> Connected() {
        auto pSession = std::make_unique<CFieldbusSession>(m_prompt);
        EXPECT_EQ(pSession->ConnectAfresh(), 0);
        nifsimResetCounters();
        return pSession;
    }

    // The device's line as the device list shows it.
    std::string LineOf(const std::string& strTag) const {
        return DeviceLineOf(*m_pSession, strTag);
    }

    SUploadResult Upload(CScriptedWindow& window) {
        return CUploadCommand(*m_pSession, window, m_clock).Run(window.Request());
    }

    // Uploads from the device and returns the window afterwards.
    CScriptedWindow UploadFrom(const std::string& strTag, const std::string& strFile,
                               std::deque<bool> answers) {
        CScriptedWindow window(LineOf(strTag), strFile, std::move(answers));
        Upload(window);
        EXPECT_EQ(window.m_nWaitDepth, 0);
        return window;
    }

    CQuietPrompt m_prompt;
    CTestClock m_clock = ClockOn(NOV_5_1999);
    std::unique_ptr<CFieldbusSession> m_pSession;
};

TEST_F(CUploadCommandTest, RampWithPressuresIsCopiedByteForByte) {
    const std::string strFile = FreshPath("ramp.sig");
    const CScriptedWindow window = UploadFrom("PV-RAMP", strFile, {true});

    EXPECT_EQ(window.m_shown, std::vector<std::string>{"ask:" + RAMP_SUMMARY});
    EXPECT_EQ(FileBytes(strFile), ExpectedFile(RAMP_SIGNATURE));
    // Signs and the exact value of a huge single, spelled out once.
    EXPECT_EQ(Lines(FileBytes(strFile).value_or(""))[6 + 3],
              "0.30,-1.500,-0.000,0.000,339999995214436424907732413799364296704.000");
}

TEST_F(CUploadCommandTest, WindowSeesEveryStepInOrder) {
    const CScriptedWindow window = UploadFrom("PV-RAMP", FreshPath("ramp.sig"), {true});

    std::vector<std::string> expected = {
        "wait:begin",          "status:Opening VFD ...",
        "status:show",         "status:Defining Parameters ...",
        "ask:" + RAMP_SUMMARY, "progress:show",
        "progress:range 0..5",
    };
    for (int i = 0; i < 5; ++i) {
        expected.push_back("status:Uploading (" + std::to_string(i) + " of 5) ...");
        expected.push_back("progress:pos " + std::to_string(i));
    }
    expected.insert(expected.end(), {"status:Upload Complete.", "progress:hide", "wait:end"});
    EXPECT_EQ(window.m_calls, expected);
    EXPECT_TRUE(window.m_bStatusVisible);
    EXPECT_FALSE(window.m_bProgressVisible);
}

TEST_F(CUploadCommandTest, StepExampleMatchesTheGoldenFile) {
    const std::string strFile = FreshPath("step.sig");
    const CScriptedWindow window = UploadFrom("PV-STEP", strFile, {true});

    EXPECT_EQ(window.m_shown,
              std::vector<std::string>{"ask:" + Summary("Step", 2, "0.050", "No ")});
    const std::optional<std::string> golden =
        FileBytes(std::string(UPLOAD_TEST_DATA_DIR) + "/step_example.sig");
    ASSERT_TRUE(golden.has_value());
    EXPECT_EQ(FileBytes(strFile), golden);
}

TEST_F(CUploadCommandTest, NoSamplesGiveTheHeaderOnly) {
    const std::string strFile = FreshPath("empty.sig");
    const CScriptedWindow window = UploadFrom("PV-EMPTY", strFile, {true});

    EXPECT_EQ(FileBytes(strFile), Header(EMPTY_SIGNATURE.nFlags));
    const std::vector<std::string> tail = {"ask:" + Summary("Ramp", 0, "0.200", "Yes"),
                                           "progress:show",
                                           "progress:range 0..0",
                                           "status:Upload Complete.",
                                           "progress:hide",
                                           "wait:end"};
    ASSERT_GE(window.m_calls.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(window.m_calls.end() - tail.size(), window.m_calls.end()),
              tail);
    EXPECT_EQ(nifsimCallCount("nifWriteObject"), 0u);
}

TEST_F(CUploadCommandTest, IncompleteSignatureIsUploadedAfterOk) {
    const std::string strFile = FreshPath("incomplete.sig");
    const CScriptedWindow window = UploadFrom("PV-INCOMPLETE", strFile, {true, true});

    EXPECT_EQ(window.m_shown,
              (std::vector<std::string>{"ask:" + INCOMPLETE_QUESTION,
                                        "ask:" + Summary("Ramp", 2, "0.500", "No ")}));
    EXPECT_EQ(window.m_questions, (std::vector<EUploadQuestion>{EUploadQuestion::Incomplete,
                                                                EUploadQuestion::Summary}));
    EXPECT_EQ(FileBytes(strFile), ExpectedFile(INCOMPLETE_SIGNATURE));
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");
}

TEST_F(CUploadCommandTest, RepeatedUploadReopensTheDeviceAndRewritesTheFile) {
    const std::string strFile = FreshPath("again.sig");
    WriteFileBytes(strFile, std::string(5000, 'x'));

    const CScriptedWindow first = UploadFrom("PV-RAMP", strFile, {true});
    const CScriptedWindow second = UploadFrom("PV-RAMP", strFile, {true});

    EXPECT_EQ(second.m_calls, first.m_calls);
    EXPECT_EQ(nifsimCallCount("nifOpenPhysicalDevice"), 2u);
    EXPECT_EQ(nifsimCallCount("nifOpenVfd"), 2u);
    EXPECT_EQ(FileBytes(strFile), ExpectedFile(RAMP_SIGNATURE));
}

TEST_F(CUploadCommandTest, TestModeSeedsTheDeviceAndWritesSyntheticSamples) {
    const std::string strFile = FreshPath("test-mode.sig");
    const CScriptedWindow window = UploadFrom("PV-TEST", strFile, {true, true});

    EXPECT_EQ(window.m_shown,
              (std::vector<std::string>{"ask:" + TEST_MODE_QUESTION,
                                        "ask:" + Summary("Ramp", 100, "0.300", "Yes")}));
    EXPECT_EQ(window.m_questions,
              (std::vector<EUploadQuestion>{EUploadQuestion::TestMode, EUploadQuestion::Summary}));
    EXPECT_EQ(window.m_strStatus, "Upload Complete.");

    const std::vector<std::string> lines = Lines(FileBytes(strFile).value_or(""));
    ASSERT_EQ(lines.size(), 6u + 100u);
    EXPECT_EQ(lines[0], "Pelto 7200 ramp signature");
    EXPECT_EQ(lines[5], "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"");
    EXPECT_EQ(lines[6 + 0], "0.00,0.000,0.000,100.000,100.000");
    EXPECT_EQ(lines[6 + 1], "0.30,0.020,0.020,100.011,99.991");
    EXPECT_EQ(lines[6 + 50], "15.00,1.000,1.000,100.550,99.550");
    for (int i = 0; i < 100; ++i) {
        char time[32];
        std::snprintf(time, sizeof(time), "%.2f,", static_cast<double>(0.3f) * i);
        EXPECT_EQ(lines[6 + i].rfind(time, 0), 0u) << "row " << i;
    }
    EXPECT_EQ(lines.back().substr(0, 6), "29.70,");

    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(PeekParameter("PV-TEST", "TB_2.HI_LIM"), (Bytes{0x3E, 0x99, 0x99, 0x9A}));
    EXPECT_EQ(PeekParameter("PV-TEST", "TB_2.STRATEGY"), (Bytes{0x00, 0x64}));
    EXPECT_EQ(PeekParameter("PV-TEST", "TB_1.ALERT_KEY"), (Bytes{0x0E}));
    EXPECT_EQ(PeekParameter("PV-TEST", "TB_1.STRATEGY"), (Bytes{0x00, 0x63}));
}

// An exception out of the window ends the command; the file keeps whole rows, the cursor ends.
TEST_F(CUploadCommandTest, WindowExceptionLeavesWholeRowsAndEndsTheWaitCursor) {
    const std::string strFile = FreshPath("thrown.sig");
    CScriptedWindow window(LineOf("PV-RAMP"), strFile, {true});
    window.m_nThrowAtPos = 2;

    EXPECT_THROW(Upload(window), std::runtime_error);
    EXPECT_EQ(window.m_nWaitDepth, 0);
    EXPECT_EQ(window.m_calls.back(), "wait:end");
    EXPECT_EQ(FileBytes(strFile), ExpectedFile(RAMP_SIGNATURE, 2));
}

// Keeps what it is told, and checks that each row is already in the file when it hears of it.
class CRecordingObserver : public CUploadObserver {
public:
    void OnSignatureStart(const SSignatureStart& start) override {
        m_starts.push_back(start);
        m_nBytesOnDisk = FileBytes(start.strFile).value_or("").size();
        m_strFile = start.strFile;
    }
    void OnRow(const SSignatureRow& row) override {
        m_indexes.push_back(row.nIndex);
        m_times.push_back(row.dTime);
        m_samples.push_back(row.sample);
        m_strRows += row.strText;
        m_nBytesOnDisk += row.strText.size();
        EXPECT_EQ(FileBytes(m_strFile).value_or("").size(), m_nBytesOnDisk) << "row " << row.nIndex;
    }
    void OnEnd(const SUploadResult& result) override { m_ends.push_back(result); }

    std::vector<SSignatureStart> m_starts;
    std::vector<int> m_indexes;
    std::vector<double> m_times;
    std::vector<SSignatureSample> m_samples;
    std::string m_strRows;
    std::vector<SUploadResult> m_ends;

private:
    std::string m_strFile;
    std::size_t m_nBytesOnDisk = 0;
};

TEST_F(CUploadCommandTest, EveryObserverFollowsEachRowOnItsWayToTheFile) {
    const std::string strFile = FreshPath("observed.sig");
    CScriptedWindow window(LineOf("PV-RAMP"), strFile, {true});
    CRecordingObserver first;
    CRecordingObserver second;
    CUploadCommand command(*m_pSession, window, m_clock);
    command.AddObserver(first);
    command.AddObserver(second);

    const SUploadResult result = command.Run(window.Request());

    EXPECT_EQ(result.eEnd, EUploadEnd::Complete);
    EXPECT_EQ(result.nRows, 5);
    EXPECT_EQ(result.nCount, 5);
    const std::string strExpected = ExpectedFile(RAMP_SIGNATURE);
    EXPECT_EQ(FileBytes(strFile), strExpected);
    for (const CRecordingObserver* pObserver : {&first, &second}) {
        ASSERT_EQ(pObserver->m_starts.size(), 1u);
        const SSignatureStart& start = pObserver->m_starts.front();
        EXPECT_EQ(start.nFlags, RAMP_SIGNATURE.nFlags);
        EXPECT_EQ(start.nCount, 5);
        EXPECT_EQ(start.fSampleTime, RAMP_SIGNATURE.fSampleTime);
        EXPECT_FALSE(start.bTestMode);
        EXPECT_EQ(start.strFile, strFile);
        EXPECT_EQ(pObserver->m_indexes, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(Header(RAMP_SIGNATURE.nFlags) + pObserver->m_strRows, strExpected);
        ASSERT_EQ(pObserver->m_samples.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const SSignatureSample& s = pObserver->m_samples[i];
            const SSignatureSample& e = RAMP_SIGNATURE.samples[i];
            EXPECT_EQ(pObserver->m_times[i], static_cast<double>(0.1f) * i);
            EXPECT_TRUE(s.fCommand == e.fCommand && s.fPosition == e.fPosition &&
                        s.fTopPressure == e.fTopPressure && s.fBottomPressure == e.fBottomPressure)
                << "sample " << i;
        }
        ASSERT_EQ(pObserver->m_ends.size(), 1u);
        EXPECT_EQ(pObserver->m_ends.front().eEnd, EUploadEnd::Complete);
    }
}

TEST_F(CUploadCommandTest, AnObserverOfARunStoppedBeforeTheFileHearsOnlyTheEnd) {
    CScriptedWindow window(LineOf("PV-RAMP"), FreshPath("declined.sig"), {false});
    CRecordingObserver observer;
    CUploadCommand command(*m_pSession, window, m_clock);
    command.AddObserver(observer);

    command.Run(window.Request());

    EXPECT_TRUE(observer.m_starts.empty());
    EXPECT_TRUE(observer.m_indexes.empty());
    ASSERT_EQ(observer.m_ends.size(), 1u);
    EXPECT_EQ(observer.m_ends.front().eEnd, EUploadEnd::SummaryDeclined);
    EXPECT_EQ(observer.m_ends.front().nCount, 5);
}

// A stop the front end asks for ends the loop as a failed read does, without a message.
TEST_F(CUploadCommandTest, StopRequestedKeepsTheWholeRowsAndSaysAborted) {
    const std::string strFile = FreshPath("stopped.sig");
    CScriptedWindow window(LineOf("PV-RAMP"), strFile, {true});
    window.m_nStopAtSample = 2;

    const SUploadResult result = Upload(window);

    EXPECT_EQ(result.eEnd, EUploadEnd::Stopped);
    EXPECT_EQ(result.nRows, 2);
    EXPECT_EQ(FileBytes(strFile), ExpectedFile(RAMP_SIGNATURE, 2));
    EXPECT_EQ(window.m_shown, std::vector<std::string>{ASK_RAMP});
    EXPECT_EQ(window.m_strStatus, "Upload aborted.");
    EXPECT_FALSE(window.m_bProgressVisible);
    EXPECT_EQ(window.m_nWaitDepth, 0);
    EXPECT_EQ(nifsimCallCount("nifWriteObject"), 2u) << "no index written after the stop";
}

TEST_F(CUploadCommandTest, FileAndQuestionIgnoreACommaLocale) {
    const std::string strExpected = ExpectedFile(RAMP_SIGNATURE);
    const std::string strFile = FreshPath("locale.sig");
    std::vector<std::string> shown;
    {
        CCommaLocale locale;
        if (!locale.IsActive()) {
            GTEST_SKIP() << "no de_DE.UTF-8 locale and localedef could not make one";
        }
        char probe[16];
        std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
        shown = UploadFrom("PV-RAMP", strFile, {true}).m_shown;
    }
    EXPECT_EQ(FileBytes(strFile), strExpected);
    EXPECT_EQ(shown, std::vector<std::string>{ASK_RAMP});
}

// Where the file goes in a failure case.
enum class EFile { Fresh, Empty, MissingFolder, DevFull };

// A library fault: with a parameter, the nth call of the entry point on that parameter of the
// signature block fails; without one, the next nth calls of the entry point fail.
struct SFault {
    const char* pszEntry;
    const char* pszParameter;
    unsigned nNth;
};

struct SFailureCase {
    const char* pszName;
    const char* pszDevice;  // null: no line selected
    bool bLineWithoutBracket;
    EFile eFile;
    SFault fault;
    std::deque<bool> answers;
    std::vector<std::string> shown;
    bool bStatusVisible;
    const char* pszStatus;
    int nRows;  // -1: no file at all; -2: not looked at (a device file)
    EUploadEnd eEnd;
};

void PrintTo(const SFailureCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const SFault NO_FAULT{nullptr, nullptr, 0};
const char* const UNTOUCHED = "Status";  // the scripted window's text before any call
const char* const DEFINING = "Defining Parameters ...";

const SFailureCase FAILURE_CASES[] = {
    {"NoDeviceSelected",
     nullptr,
     false,
     EFile::Fresh,
     NO_FAULT,
     {},
     {"box:Error: You must select a device."},
     false,
     UNTOUCHED,
     -1,
     EUploadEnd::NoDevice},
    {"EmptyFileName",
     "PV-RAMP",
     false,
     EFile::Empty,
     NO_FAULT,
     {},
     {"box:Error: You must enter a file name."},
     false,
     UNTOUCHED,
     -1,
     EUploadEnd::NoFileName},
    {"PhysicalDeviceNotOpened",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifOpenPhysicalDevice", nullptr, 1},
     {},
     {"box:Error: Can't open VFD."},
     false,
     "Opening VFD ...",
     -1,
     EUploadEnd::CantOpenVfd},
    {"VfdListFailsThreeTimes",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifGetVFDList", nullptr, 3},
     {},
     {"box:Error: Can't open VFD."},
     false,
     "Opening VFD ...",
     -1,
     EUploadEnd::CantOpenVfd},
    {"VfdNotOpened",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifOpenVfd", nullptr, 1},
     {},
     {"box:Error: Can't open VFD."},
     false,
     "Opening VFD ...",
     -1,
     EUploadEnd::CantOpenVfd},
    {"LineWithoutBracketGivesAnEmptyTag",
     "PV-RAMP",
     true,
     EFile::Fresh,
     NO_FAULT,
     {},
     {"box:Error: Can't open VFD."},
     false,
     "Opening VFD ...",
     -1,
     EUploadEnd::CantOpenVfd},
    {"TestModeDeclined",
     "PV-TEST",
     false,
     EFile::Fresh,
     NO_FAULT,
     {false},
     {"ask:" + TEST_MODE_QUESTION},
     true,
     DEFINING,
     -1,
     EUploadEnd::TestModeDeclined},
    {"SigFlagsNotRead",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifReadObject", "SIG_FLAGS", 2},
     {},
     {"box:Error reading SIG_FLAGS. Upload will abort."},
     true,
     DEFINING,
     -1,
     EUploadEnd::ReadFailed},
    {"IncompleteDeclined",
     "PV-INCOMPLETE",
     false,
     EFile::Fresh,
     NO_FAULT,
     {false},
     {"ask:" + INCOMPLETE_QUESTION},
     true,
     DEFINING,
     -1,
     EUploadEnd::IncompleteDeclined},
    {"SigCounterNotRead",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifReadObject", "SIG_COUNTER", 2},
     {},
     {"box:Error reading SIG_COUNTER. Upload will abort."},
     true,
     DEFINING,
     -1,
     EUploadEnd::ReadFailed},
    {"SampleTimeNotRead",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifReadObject", "SAMPLE_TIME", 2},
     {},
     {"box:Error reading SAMPLE_TIME. Upload will abort."},
     true,
     DEFINING,
     -1,
     EUploadEnd::ReadFailed},
    {"SummaryDeclined",
     "PV-RAMP",
     false,
     EFile::Fresh,
     NO_FAULT,
     {false},
     {ASK_RAMP},
     true,
     DEFINING,
     -1,
     EUploadEnd::SummaryDeclined},
    {"FileNotCreated",
     "PV-RAMP",
     false,
     EFile::MissingFolder,
     NO_FAULT,
     {true},
     {ASK_RAMP, "box:Can't open file for writing"},
     false,
     DEFINING,
     -1,
     EUploadEnd::CantCreateFile},
    {"SigIndexNotWrittenAtSample2",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifWriteObject", "SIG_INDEX", 3},
     {true},
     {ASK_RAMP, "box:Error writing SIG_INDEX. Upload will abort."},
     true,
     "Upload aborted.",
     2,
     EUploadEnd::SampleFailed},
    {"SigDataNotReadAtSample0",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifReadObject", "SIG_DATA", 2},
     {true},
     {ASK_RAMP, "box:Error reading SIG_DATA. Upload will abort."},
     true,
     "Upload aborted.",
     0,
     EUploadEnd::SampleFailed},
    {"SigDataNotReadAtSample2",
     "PV-RAMP",
     false,
     EFile::Fresh,
     {"nifReadObject", "SIG_DATA", 4},
     {true},
     {ASK_RAMP, "box:Error reading SIG_DATA. Upload will abort."},
     true,
     "Upload aborted.",
     2,
     EUploadEnd::SampleFailed},
#ifndef _WIN32  // a device that is always full exists only on Linux
    {"DiskFull",
     "PV-RAMP",
     false,
     EFile::DevFull,
     NO_FAULT,
     {true},
     {ASK_RAMP, "box:Error writing /dev/full: No space left on device. Upload will abort."},
     true,
     "Upload aborted.",
     -2,
     EUploadEnd::WriteFailed},
#endif
    {"AllSamplesRead",
     "PV-RAMP",
     false,
     EFile::Fresh,
     NO_FAULT,
     {true},
     {ASK_RAMP},
     true,
     "Upload Complete.",
     5,
     EUploadEnd::Complete},
};

class CUploadFailureTest : public CUploadCommandTest,
                           public ::testing::WithParamInterface<SFailureCase> {
protected:
    std::string FileFor(EFile eFile) {
        switch (eFile) {
            case EFile::Fresh:
                return FreshPath("out.sig");
            case EFile::Empty:
                return "";
            case EFile::MissingFolder:
                return FreshPath("missing") + "/out.sig";
            case EFile::DevFull:
                return "/dev/full";
        }
        return "";
    }

    std::optional<std::string> LineFor(const SFailureCase& c) {
        if (c.pszDevice == nullptr) {
            return std::nullopt;
        }
        return c.bLineWithoutBracket ? std::string(c.pszDevice) : LineOf(c.pszDevice);
    }

    // Number of the call to fail, counted from a fresh session's counter reset, found by a
    // trial upload that answers every question with OK.
    unsigned long CallNumberOf(const SFailureCase& c) {
        const std::string strObject = SIGNATURE_BLOCK + "." + c.fault.pszParameter;
        std::unique_ptr<CFieldbusSession> pSession = Connected();
        nifsimEnableCallLog(true);
        nifsimResetCounters();
        CScriptedWindow trial(LineOf(c.pszDevice), FreshPath("trial.sig"));
        trial.m_bOkWhenUnscripted = true;
        CUploadCommand(*pSession, trial, m_clock).Run(trial.Request());
        unsigned nSeen = 0;
        for (unsigned long n = 1; nifsimLoggedEntry(n) != nullptr; ++n) {
            if (nifsimLoggedEntry(n) == std::string(c.fault.pszEntry) &&
                nifsimLoggedObject(n) == strObject && ++nSeen == c.fault.nNth) {
                nifsimEnableCallLog(false);
                return n;
            }
        }
        ADD_FAILURE() << "no call " << c.fault.nNth << " of " << c.fault.pszEntry << " on "
                      << strObject;
        return 0;
    }

    void PlanFault(const SFailureCase& c) {
        if (c.fault.pszEntry == nullptr) {
            return;
        }
        if (c.fault.pszParameter == nullptr) {
            nifsimFailNext(c.fault.pszEntry, c.fault.nNth, FAULT, nullptr);
            return;
        }
        const unsigned long nCall = CallNumberOf(c);
        m_pSession.reset();  // its closing calls must not count
        m_pSession = Connected();
        nifsimFailCallNumber(nCall, FAULT);
    }
};

TEST_P(CUploadFailureTest, ShowsStatusAndFileAsExpected) {
    const SFailureCase& c = GetParam();
    const std::string strFile = FileFor(c.eFile);
    PlanFault(c);
    CScriptedWindow window(LineFor(c), strFile, c.answers);

    const SUploadResult result = Upload(window);

    EXPECT_EQ(result.eEnd, c.eEnd);
    EXPECT_EQ(result.FileWritten(), c.nRows != -1);
    if (c.nRows >= 0) {
        EXPECT_EQ(result.nRows, c.nRows);
    }
    EXPECT_EQ(window.m_shown, c.shown);
    EXPECT_EQ(window.m_bStatusVisible, c.bStatusVisible);
    EXPECT_EQ(window.m_strStatus, c.pszStatus);
    EXPECT_FALSE(window.m_bProgressVisible);
    EXPECT_TRUE(window.m_answers.empty()) << "questions left unasked";
    EXPECT_EQ(window.m_nWaitDepth, 0);
    ASSERT_FALSE(window.m_calls.empty());
    EXPECT_EQ(window.m_calls.front(), "wait:begin");
    EXPECT_EQ(window.m_calls.back(), "wait:end");
    if (c.nRows == -1) {
        EXPECT_EQ(FileBytes(strFile), std::nullopt);
        EXPECT_EQ(nifsimCallCount("nifWriteObject"), 0u) << "nothing goes to the device";
    } else if (c.nRows >= 0) {
        EXPECT_EQ(FileBytes(strFile), ExpectedFile(RAMP_SIGNATURE, c.nRows));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, CUploadFailureTest, ::testing::ValuesIn(FAILURE_CASES),
                         [](const ::testing::TestParamInfo<SFailureCase>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
