// Each of Refresh's library calls failing in turn: the step's own message, no lines, nothing
// left open but what the steps before it opened, and the next Refresh lists the bus again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectSteps.h"
#include "ReliabilityTestSupport.h"
#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/CFieldbusSession.h"

namespace {

const SConnectStep* StepOf(const std::string& strEntry) {
    for (const SConnectStep& step : CONNECT_STEPS) {
        if (strEntry == step.pszEntry) {
            return &step;
        }
    }
    return nullptr;
}

class CLineCounter : public CDeviceListTarget {
public:
    void InsertLine(int, const std::string&) override { ++m_nLines; }
    int m_nLines = 0;
};

int ListedLines(const CFieldbusSession& session) {
    CLineCounter list;
    session.FillDeviceList(list);
    return list.m_nLines;
}

// What the dialog does before each Refresh.
void CloseAll(CFieldbusSession& session) {
    session.CloseForRefresh();
}

TEST(CRefreshSweepTest, EachFailingCallNamesItsStepAndTheNextRefreshRecovers) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    CRecordingPrompt prompt;
    CFieldbusSession session(prompt);
    nifsimResetCounters();
    nifsimEnableCallLog(true);
    ASSERT_EQ(session.ConnectAfresh(), 0);
    const std::vector<SLoggedCall> calls = LoggedCalls();
    nifsimEnableCallLog(false);
    ASSERT_EQ(calls.size(), 4u);
    const int nDevices = ListedLines(session);
    ASSERT_GT(nDevices, 0);

    for (std::size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE("call " + std::to_string(k) + " fails: " + Describe(calls[k - 1]));
        const SConnectStep* pStep = StepOf(calls[k - 1].strEntry);
        ASSERT_NE(pStep, nullptr);
        CloseAll(session);
        prompt.m_shown.clear();
        nifsimResetCounters();
        nifsimFailCallNumber(k, FAULT);

        EXPECT_EQ(session.ConnectAfresh(), FAULT);
        EXPECT_EQ(prompt.m_shown, std::vector<std::string>{pStep->pszMessage});
        EXPECT_EQ(prompt.m_nWaitDepth, 0);
        EXPECT_EQ(ListedLines(session), 0);
        EXPECT_EQ(nifsimOpenDescriptors(), pStep->nOpenBefore);

        CloseAll(session);
        prompt.m_shown.clear();
        EXPECT_EQ(session.ConnectAfresh(), 0);
        EXPECT_TRUE(prompt.m_shown.empty());
        EXPECT_EQ(ListedLines(session), nDevices);
        EXPECT_EQ(nifsimOpenDescriptors(), 2u);
    }
}

}  // namespace
