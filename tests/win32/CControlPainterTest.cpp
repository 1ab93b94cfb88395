#include "win32/CControlPainter.h"

#include <gtest/gtest.h>

#include "CTestClock.h"

namespace {

// A shown control marked for painting, as a change of state marks one: some controls paint
// themselves at once on a change, others wait; the painter has to serve both. The clock stands
// still unless a test moves it.
class CControlPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hWnd = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 20, nullptr,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        ::UpdateWindow(m_hWnd);
        m_painter.Attach(m_hWnd);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }

    bool Change() {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        m_painter.Changed();
        return WaitsForPaint();
    }
    bool WaitsForPaint() const { return ::GetUpdateRect(m_hWnd, nullptr, FALSE) != FALSE; }

    HWND m_hWnd = nullptr;
    CTestClock m_clock = StoppedClock();
    CControlPainter m_painter{m_clock};

    static CTestClock StoppedClock() {
        CTestClock clock;
        clock.m_nNowNs = 0;
        return clock;
    }
};

TEST_F(CControlPainterTest, FirstChangeIsPaintedAtOnceAndTheNextHeldUntilFlush) {
    EXPECT_FALSE(Change());
    EXPECT_TRUE(Change());  // within a screen refresh of the first
    EXPECT_TRUE(m_painter.Pending());
    m_painter.Flush();
    EXPECT_FALSE(WaitsForPaint());
    EXPECT_FALSE(m_painter.Pending());
}

TEST_F(CControlPainterTest, ChangeAfterAQuietSpellIsPaintedAtOnce) {
    EXPECT_FALSE(Change());
    *m_clock.m_nNowNs += 1'000'000'000;  // longer than a screen refresh and 400 times a paint
    EXPECT_FALSE(Change());
    m_painter.Flush();  // nothing held: paints nothing
    EXPECT_FALSE(m_painter.Pending());
}

}  // namespace
