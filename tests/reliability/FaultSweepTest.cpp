// A whole upload from the built-in bus, once for every library call it makes with that one call
// failing: each run must end as the Upload command's failure table says for that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CScriptedWindow.h"
#include "ReliabilityTestSupport.h"
#include "UploadTestSupport.h"
#include "platform/CLocalDate.h"
#include "upload/CUploadCommand.h"

namespace {

const std::string TEST_MODE_QUESTION = "Can't find SIG_FLAGS.  Do you want to run in test mode?";
const std::string CANT_OPEN_VFD = "Error: Can't open VFD.";
const std::string READ_FLAGS = "Error reading SIG_FLAGS. Upload will abort.";
const std::string READ_COUNTER = "Error reading SIG_COUNTER. Upload will abort.";
const std::string READ_SAMPLE_TIME = "Error reading SAMPLE_TIME. Upload will abort.";
const std::string WRITE_INDEX = "Error writing SIG_INDEX. Upload will abort.";
const std::string READ_DATA = "Error reading SIG_DATA. Upload will abort.";

// Where the status line ends: hidden after a device that did not open, left at "Defining
// Parameters ..." by a stop before the file, "Upload aborted." or "Upload Complete." after it.
enum class EEnd { CantOpen, Stopped, Aborted, Complete };

struct SOutcome {
    std::string strMessage;  // the one message box, or "" for none
    bool bTestModeOffered;
    EEnd eEnd;
    int nRows;         // -1: no file
    bool bCleanRows;   // the rows are the first ones of the run without a fault
    unsigned nDevice;  // device descriptors open afterwards: physical device, VFD
    // Descriptors the library kept when it refused to close them, while the session lives and
    // once it is gone.
    unsigned nKept = 0;
    unsigned nKeptAfter = 0;
};

enum class EParam { Flags, Counter, Index, Data, SampleTime };

// One upload to sweep: the device, whether it runs in test mode, which object stands for each
// signature parameter and what each block-list call resolves.
struct SSweep {
    const char* pszName;
    const char* pszTag;
    bool bTestMode;
    std::map<std::string, EParam> objects;
    std::vector<std::optional<EParam>> resolves;  // none: a kind the device has no block of
    int nSamples;
    int nOwnCount;  // the count the device holds before test mode seeds it
};

const SSweep SWEEPS[] = {
    {"NormalMode",
     "FV-101",
     false,
     {{"SIG_FV101.SIG_FLAGS", EParam::Flags},
      {"SIG_FV101.SIG_COUNTER", EParam::Counter},
      {"SIG_FV101.SIG_INDEX", EParam::Index},
      {"SIG_FV101.SIG_DATA", EParam::Data},
      {"SIG_FV101.SAMPLE_TIME", EParam::SampleTime}},
     {EParam::Flags, EParam::Counter, EParam::Index, EParam::Data, EParam::SampleTime},
     400,
     400},
    {"TestMode",
     "TV-310",
     true,
     {{"TB_TV310.ALERT_KEY", EParam::Flags},
      {"PID_TV310.STRATEGY", EParam::Counter},
      {"TB_TV310.STRATEGY", EParam::Index},
      {"TB_TV310.TAG_DESC", EParam::Data},
      {"PID_TV310.HI_LIM", EParam::SampleTime}},
     {std::nullopt, EParam::Flags, EParam::Counter, EParam::Index, EParam::Data,
      EParam::SampleTime},
     100,
     40},
};

void PrintTo(const SSweep& sweep, std::ostream* pOut) {
    *pOut << sweep.pszName;
}

SOutcome Complete(const SSweep& sweep) {
    return {"", sweep.bTestMode, EEnd::Complete, sweep.nSamples, true, 2};
}

SOutcome CantOpen(unsigned nDevice) {
    return {CANT_OPEN_VFD, false, EEnd::CantOpen, -1, false, nDevice};
}

SOutcome Stopped(const SSweep& sweep, const std::string& strMessage) {
    return {strMessage, sweep.bTestMode, EEnd::Stopped, -1, false, 2};
}

SOutcome Aborted(const SSweep& sweep, const std::string& strMessage, int nRows) {
    return {strMessage, sweep.bTestMode, EEnd::Aborted, nRows, true, 2};
}

// The message when the parameter's read, or for SIG_INDEX its write, fails.
const std::string& UseMessage(EParam eParam) {
    switch (eParam) {
        case EParam::Flags:
            return READ_FLAGS;
        case EParam::Counter:
            return READ_COUNTER;
        case EParam::SampleTime:
            return READ_SAMPLE_TIME;
        case EParam::Index:
            return WRITE_INDEX;
        case EParam::Data:
            break;
    }
    return READ_DATA;
}

// A parameter left without a name fails at its first use.
SOutcome Unresolved(const SSweep& sweep, EParam eParam) {
    switch (eParam) {
        case EParam::Flags:
            if (!sweep.bTestMode) {
                SOutcome declined = Stopped(sweep, "");  // the user declines test mode
                declined.bTestModeOffered = true;
                return declined;
            }
            return Stopped(sweep, READ_FLAGS);
        case EParam::Counter:
        case EParam::SampleTime:
            return Stopped(sweep, UseMessage(eParam));
        case EParam::Index:
        case EParam::Data:
            return Aborted(sweep, UseMessage(eParam), 0);
    }
    return {};
}

// A test-mode seed the device did not take: the upload goes on with the device's own value.
SOutcome SeedLost(const SSweep& sweep, EParam eParam) {
    SOutcome outcome = Complete(sweep);
    if (eParam == EParam::Counter) {
        outcome.nRows = sweep.nOwnCount;
    } else if (eParam == EParam::SampleTime) {
        outcome.bCleanRows = false;  // the times follow the device's own value
    }
    // SIG_FLAGS keeps the device's own value, which changes the header's first line only.
    return outcome;
}

// The closes are the upload's of the VFD and device an earlier upload left open, then the
// session's of its device and VFD as it goes. Closing a device takes its VFD along, so only a
// refused device close leaves a descriptor open.
SOutcome RefusedClose(const SSweep& sweep, int nOrdinal) {
    SOutcome outcome = Complete(sweep);
    if (nOrdinal == 2) {
        outcome.nKept = 1;
        outcome.nKeptAfter = 1;
    } else if (nOrdinal == 3) {
        outcome.nKeptAfter = 1;
    }
    return outcome;
}

// What the upload must end with when this call fails, from what the call is.
SOutcome Expected(const SSweep& sweep, const SLoggedCall& call) {
    if (call.strEntry == "nifClose") {
        return RefusedClose(sweep, call.nOrdinal);
    }
    if (call.strEntry == "nifOpenPhysicalDevice") {
        return CantOpen(0);
    }
    if (call.strEntry == "nifGetVFDList") {
        return Complete(sweep);  // the second attempt lists them
    }
    if (call.strEntry == "nifOpenVfd") {
        return CantOpen(1);
    }
    if (call.strEntry == "nifGetBlockList") {
        const std::optional<EParam> resolved = sweep.resolves.at(call.nOrdinal - 1);
        return resolved ? Unresolved(sweep, *resolved) : Complete(sweep);
    }
    const EParam eParam = sweep.objects.at(call.strObject);
    if (call.strEntry == "nifReadObject") {
        if (call.nOrdinal == 1) {
            return Unresolved(sweep, eParam);  // the probe that finds the parameter
        }
        if (eParam == EParam::Data) {
            return Aborted(sweep, READ_DATA, call.nOrdinal - 2);  // sample n follows the probe
        }
        return Stopped(sweep, UseMessage(eParam));
    }
    if (eParam == EParam::Index) {
        return Aborted(sweep, WRITE_INDEX, call.nOrdinal - 1);
    }
    return SeedLost(sweep, eParam);
}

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
    void SetUp() override {
        CLocalDate::Fix({2024, 3, 9});
        m_strFile = FreshPath("sweep.sig");
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
        CLocalDate::Unfix();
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
            EXPECT_EQ(session.Refresh(), 0);
            session.m_strDeviceTag = sweep.pszTag;
            EXPECT_EQ(session.OpenDevice(), 0);  // as an earlier upload leaves it
            run.emplace(
                SRun{CSweepWindow(LineOf(session, sweep.pszTag), m_strFile, sweep.bTestMode),
                     std::nullopt, 0, 0});
            nifsimResetCounters();
            nifsimEnableCallLog(nFail == 0);
            if (nFail != 0) {
                nifsimFailCallNumber(nFail, FAULT);
            }
            CUploadCommand(session, run->window).Run(run->window.Request());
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

TEST_P(CFaultSweepTest, EveryFailingCallEndsAsTheFailureTableSays) {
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
