// When the schedule lets a control paint again after one paint: a screen refresh after the
// paint's start, or 400 times the paint's length where that is longer.
#include "shell/CPaintSchedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t US = 1'000;
constexpr std::int64_t MS = 1'000'000;
constexpr std::int64_t REFRESH_60HZ = CPaintSchedule::DEFAULT_REFRESH_NS;

struct SScheduleCase {
    const char* pszName;
    std::int64_t nStartNs;  // of the paint
    std::int64_t nEndNs;
    std::int64_t nRefreshNs;
    std::int64_t nAskNs;  // when the next change asks
    bool bDue;
};

void PrintTo(const SScheduleCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const SScheduleCase SCHEDULE_CASES[] = {
    {"QuickPaintWaitsOutTheRefresh", 0, 10 * US, REFRESH_60HZ, REFRESH_60HZ - 1, false},
    {"QuickPaintDueOneRefreshAfterItsStart", 0, 10 * US, REFRESH_60HZ, REFRESH_60HZ, true},
    {"CountedFromTheStartNotTheEnd", 5 * MS, 5 * MS + 40 * US, REFRESH_60HZ, 5 * MS + REFRESH_60HZ,
     true},
    {"FasterScreenPaintsSooner", 0, 0, 1'000'000'000 / 144, 1'000'000'000 / 144, true},
    {"FasterScreenNotBeforeItsRefresh", 0, 0, 1'000'000'000 / 144, 1'000'000'000 / 144 - 1, false},
    {"SlowPaintKeptToItsShareBefore", 0, 100 * MS, REFRESH_60HZ, 40'000 * MS - 1, false},
    {"SlowPaintKeptToItsShareAt", 0, 100 * MS, REFRESH_60HZ, 40'000 * MS, true},
    // A paint of exactly a 400th of the refresh: both rules give the same time.
    {"ShareEqualToTheRefresh", 0, 40 * MS / 400, 40 * MS, 40 * MS, true},
    {"ShareEqualToTheRefreshNotBefore", 0, 40 * MS / 400, 40 * MS, 40 * MS - 1, false},
    {"AskingBeforeThePaintStartedIsNotDue", 10 * MS, 11 * MS, REFRESH_60HZ, 0, false},
};

class CPaintScheduleTest : public ::testing::TestWithParam<SScheduleCase> {};

TEST_P(CPaintScheduleTest, NextPaintIsDueWhenTheRuleSays) {
    const SScheduleCase& c = GetParam();
    CPaintSchedule schedule;
    schedule.Painted(c.nStartNs, c.nEndNs, c.nRefreshNs);
    EXPECT_EQ(schedule.Due(c.nAskNs), c.bDue);
}

INSTANTIATE_TEST_SUITE_P(AfterOnePaint, CPaintScheduleTest, ::testing::ValuesIn(SCHEDULE_CASES),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(CPaintScheduleFreshTest, NothingPaintedYetIsDueAtAnyTime) {
    const CPaintSchedule schedule;
    for (std::int64_t nNowNs : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                                std::int64_t{0}, std::numeric_limits<std::int64_t>::max()})
        EXPECT_TRUE(schedule.Due(nNowNs)) << nNowNs;
}

// Each paint sets the time anew, also one that came sooner than the last allowed.
TEST(CPaintScheduleFreshTest, TheLastPaintCounts) {
    CPaintSchedule schedule;
    schedule.Painted(0, 100 * MS, REFRESH_60HZ);  // due at 40 s
    schedule.Painted(1000 * MS, 1000 * MS, REFRESH_60HZ);
    EXPECT_TRUE(schedule.Due(1000 * MS + REFRESH_60HZ));
}

}  // namespace
