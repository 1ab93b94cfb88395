// A whole upload from the built-in bus, once for every library call it makes with that one call
// failing: each run must end the way the Upload command stops at that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "FaultSweepTable.h"
#include "ReliabilityTestSupport.h"
#include "UploadTestSupport.h"
#include "upload/CUploadCommand.h"

namespace {

// The test-mode question is declined on a signature device, accepted on one without; every
// other question gets OK.
class CSweepWindow : public CScriptedWindow {
public:
    CSweepWindow(std::string strLine, std::string strFile, bool bAcceptTestMode)
        : CScriptedWindow(std::move(strLine), std::move(strFile)),
          m_bAcceptTestMode(bAcceptTestMode) {
        m_bOkWhenUnscripted = true;
    }
    bool AskOkCancel(const std::string& strText) override {
        CScriptedWindow::AskOkCancel(strText);
        return strText != TEST_MODE_QUESTION || m_bAcceptTestMode;
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const std::string& strShown : m_shown) {
            if (strShown.rfind("box:", 0) == 0) {
                boxes.push_back(strShown.substr(4));
            }
        }
        return boxes;
    }
    int TestModeQuestions() const {
        return static_cast<int>(
            std::count(m_shown.begin(), m_shown.end(), "ask:" + TEST_MODE_QUESTION));
    }

private:
    bool m_bAcceptTestMode;
};

struct SRun {
    CSweepWindow window;
    std::optional<std::string> file;
    unsigned nOpen;              // while the session lives
    unsigned nOpenAfterSession;  // once it is gone
};

class CFaultSweepTest : public ::testing::TestWithParam<SSweep> {
protected:
    void SetUp() override { m_strFile = FreshPath("sweep.sig"); }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
    }

    // A second upload from the device on a fresh bus, with call nFail (0: none) failing.
    SRun Upload(unsigned long nFail) {
        const SSweep& sweep = GetParam();
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        std::remove(m_strFile.c_str());
        CRecordingPrompt prompt;
        std::optional<SRun> run;
        {
            CFieldbusSession session(prompt);
            EXPECT_EQ(session.ConnectAfresh(), 0);
            session.SetDeviceTag(sweep.pszTag);
            EXPECT_EQ(session.OpenDevice(), 0);  // as an earlier upload leaves it
            run.emplace(
                SRun{CSweepWindow(LineOf(session, sweep.pszTag), m_strFile, sweep.bTestMode),
                     std::nullopt, 0, 0});
            nifsimResetCounters();
            nifsimEnableCallLog(nFail == 0);
            if (nFail != 0) {
                nifsimFailCallNumber(nFail, FAULT);
            }
            CUploadCommand(session, run->window, TestClock()).Run(run->window.Request());
            run->nOpen = nifsimOpenDescriptors();
        }
        run->nOpenAfterSession = nifsimOpenDescriptors();
        run->file = FileBytes(m_strFile);
        EXPECT_TRUE(prompt.m_shown.empty());
        return std::move(*run);
    }

    static std::string LineOf(const CFieldbusSession& session, const std::string& strTag) {
        return DeviceLineOf(session, strTag);
    }

    void ExpectOutcome(const SRun& run, const SOutcome& expected,
                       const std::vector<std::string>& cleanRows) {
        const CSweepWindow& window = run.window;
        const std::vector<std::string> boxes = window.Boxes();
        if (expected.strMessage.empty()) {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{expected.strMessage});
        }
        EXPECT_EQ(window.TestModeQuestions(), expected.bTestModeOffered ? 1 : 0);
        ExpectStatus(window, expected.eEnd);
        EXPECT_FALSE(window.m_bProgressVisible);
        EXPECT_EQ(window.m_nWaitDepth, 0);
        EXPECT_EQ(window.m_calls.back(), "wait:end");

        if (expected.nRows < 0) {
            EXPECT_EQ(run.file, std::nullopt);
        } else {
            ASSERT_TRUE(run.file.has_value());
            const std::vector<std::string> lines = CrlfLines(*run.file);
            ExpectHeaderAndWholeRows(lines, expected.nRows);
            if (expected.bCleanRows && lines.size() >= 6) {
                EXPECT_TRUE(std::equal(lines.begin() + 6, lines.end(), cleanRows.begin()))
                    << "rows differ from the run without a fault";
            }
        }
        EXPECT_EQ(run.nOpen, 2 + expected.nDevice + expected.nKept) << "open descriptors";
        EXPECT_EQ(run.nOpenAfterSession, 2 + expected.nKeptAfter)
            << "left once the session is gone";
    }

    static void ExpectStatus(const CSweepWindow& window, EEnd eEnd) {
        switch (eEnd) {
            case EEnd::CantOpen:
                EXPECT_FALSE(window.m_bStatusVisible);
                return;
            case EEnd::Stopped:
                EXPECT_EQ(window.m_strStatus, "Defining Parameters ...");
                break;
            case EEnd::Aborted:
                EXPECT_EQ(window.m_strStatus, "Upload aborted.");
                break;
            case EEnd::Complete:
                EXPECT_EQ(window.m_strStatus, "Upload Complete.");
                break;
        }
        EXPECT_TRUE(window.m_bStatusVisible);
    }

    static int FailureCount() {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    }

    std::string m_strFile;
};

TEST_P(CFaultSweepTest, EveryFailingCallEndsTheWayItsStepStops) {
    const SSweep& sweep = GetParam();
    const SRun clean = Upload(0);
    const std::vector<SLoggedCall> calls = LoggedCalls();
    nifsimEnableCallLog(false);
    ASSERT_TRUE(clean.file.has_value());
    const std::vector<std::string> lines = CrlfLines(*clean.file);
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> cleanRows(lines.begin() + 6, lines.end());
    ExpectOutcome(clean, Complete(sweep), cleanRows);
    ASSERT_FALSE(HasFailure()) << "the upload without a fault already fails";

    constexpr int MAX_FAILED_RUNS = 10;
    int nFailedRuns = 0;
    for (std::size_t k = 1; k <= calls.size(); ++k) {
        const SLoggedCall& call = calls[k - 1];
        SCOPED_TRACE("call " + std::to_string(k) + " fails: " + Describe(call));
        const int nFailuresBefore = FailureCount();
        ExpectOutcome(Upload(k), Expected(sweep, call), cleanRows);
        if (FailureCount() != nFailuresBefore && ++nFailedRuns == MAX_FAILED_RUNS) {
            FAIL() << "stopped after " << MAX_FAILED_RUNS << " failing runs";
        }
    }
    std::cout << "[  SWEEP   ] " << sweep.pszName << " (" << sweep.pszTag << "): " << calls.size()
              << " fault positions, " << calls.size() - nFailedRuns << " survived\n";
}

INSTANTIATE_TEST_SUITE_P(DefaultBus, CFaultSweepTest, ::testing::ValuesIn(SWEEPS),
                         [](const ::testing::TestParamInfo<SSweep>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
