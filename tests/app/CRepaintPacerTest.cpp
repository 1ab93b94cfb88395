// The pacer on a fake clock: when a change is painted at once, when it is held, and what paints
// a held one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWidget>

#include "CTestClock.h"
#include "app/CRepaintPacer.h"

namespace {

constexpr qint64 MS = 1000 * 1000;  // in nanoseconds

// Records what the label showed at each real paint; each paint costs m_nPaintCostNs.
class CPaintRecorder : public QObject {
public:
    CPaintRecorder(QWidget* pWatched, std::function<QString()> fnShown, qint64& nNowNs)
        : m_fnShown(std::move(fnShown)), m_nNowNs(nNowNs) {
        pWatched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) {
            m_painted << m_fnShown();
            m_nNowNs += m_nPaintCostNs;
        }
        return false;
    }
    QStringList m_painted;
    qint64 m_nPaintCostNs = 0;

private:
    std::function<QString()> m_fnShown;
    qint64& m_nNowNs;
};

// A clock that reads the test's own time, which the test and the paints move on.
class CReadClock : public CTestClock {
public:
    explicit CReadClock(const qint64& nNowNs) : m_nReadNs(nNowNs) {}
    std::int64_t MonotonicNs() const override { return m_nReadNs; }

private:
    const qint64& m_nReadNs;
};

class CRepaintPacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(300, 80);
        m_pLabel->setGeometry(10, 10, 200, 20);
        m_pOther->setGeometry(10, 40, 200, 20);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QCoreApplication::processEvents();
        m_paints.m_painted.clear();  // the window's first showing
    }

    void SetText(const char* pszText) {
        m_pacer.Change([&] { m_pLabel->setText(QString::fromLatin1(pszText)); });
    }
    void Advance(qint64 nNs) { m_nNowNs += nNs; }

    qint64 m_nNowNs = 1000 * 1000 * MS;
    QWidget m_window;
    QLabel* m_pLabel = new QLabel(QStringLiteral("start"), &m_window);
    QLabel* m_pOther = new QLabel(QStringLiteral("other"), &m_window);
    CPaintRecorder m_paints{m_pLabel, [this] { return m_pLabel->text(); }, m_nNowNs};
    CReadClock m_clock{m_nNowNs};
    CRepaintPacer m_pacer{m_pLabel, m_clock};
};

TEST_F(CRepaintPacerTest, FirstChangeAndEachAfterAQuietSpellPaintAtOnce) {
    SetText("a");
    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
    Advance(1000 * MS);
    SetText("b");
    EXPECT_EQ(m_paints.m_painted, (QStringList{"a", "b"}));
    EXPECT_FALSE(m_pacer.Pending());
}

TEST_F(CRepaintPacerTest, ChangeInsideTheIntervalIsTakenButHeldUntilFlush) {
    SetText("a");
    Advance(1 * MS);
    SetText("b");

    EXPECT_EQ(m_pLabel->text(), "b");
    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
    EXPECT_TRUE(m_pacer.Pending());

    m_pacer.Flush();
    EXPECT_EQ(m_paints.m_painted, (QStringList{"a", "b"}));
    EXPECT_FALSE(m_pacer.Pending());
    EXPECT_TRUE(m_pLabel->updatesEnabled());
}

TEST_F(CRepaintPacerTest, HeldChangesArePaintedAsTheNextDueChange) {
    SetText("a");
    Advance(1 * MS);
    SetText("b");
    Advance(1 * MS);
    SetText("c");
    Advance(1000 * MS);
    SetText("d");

    EXPECT_EQ(m_paints.m_painted, (QStringList{"a", "d"}));
    m_pacer.Flush();
    EXPECT_EQ(m_paints.m_painted, (QStringList{"a", "d"}));
}

TEST_F(CRepaintPacerTest, FlushWithNothingPendingPaintsNothing) {
    m_pacer.Flush();
    EXPECT_TRUE(m_paints.m_painted.isEmpty());
    SetText("a");
    m_pacer.Flush();
    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
}

// Well past a screen refresh, a slow paint still waits for its small share of the time.
TEST_F(CRepaintPacerTest, SlowPaintsAreSpacedOut) {
    m_paints.m_nPaintCostNs = 2 * MS;
    SetText("a");
    Advance(100 * MS);
    SetText("b");
    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
    Advance(800 * MS);
    SetText("c");
    EXPECT_EQ(m_paints.m_painted, (QStringList{"a", "c"}));
}

TEST_F(CRepaintPacerTest, HeldChangeIsPaintedWhenTheEventLoopRunsFirst) {
    SetText("a");
    Advance(1 * MS);
    SetText("b");

    QCoreApplication::processEvents();

    ASSERT_FALSE(m_paints.m_painted.isEmpty());
    EXPECT_EQ(m_paints.m_painted.last(), "b");
    EXPECT_FALSE(m_pacer.Pending());
}

// A window's repaint paints every control marked dirty in it; a held one must stay out of it.
TEST_F(CRepaintPacerTest, HeldChangeStaysOffScreenWhenAnotherControlRepaints) {
    SetText("a");
    Advance(1 * MS);
    SetText("b");

    m_pOther->setText(QStringLiteral("other, changed"));
    m_pOther->repaint();

    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
}

// QProgressBar repaints itself on a step it can show; the pacer decides instead.
TEST_F(CRepaintPacerTest, ControlsOwnRepaintIsHeldToo) {
    auto* pBar = new QProgressBar(&m_window);
    pBar->setGeometry(10, 60, 200, 15);
    pBar->setRange(0, 10);
    pBar->show();
    QCoreApplication::processEvents();
    CPaintRecorder barPaints(
        pBar, [=] { return QString::number(pBar->value()); }, m_nNowNs);
    CRepaintPacer barPacer(pBar, m_clock);

    for (int i = 0; i <= 10; ++i) {
        barPacer.Change([=] { pBar->setValue(i); });
        Advance(1 * MS);
    }
    barPacer.Flush();

    EXPECT_EQ(barPaints.m_painted, (QStringList{"0", "10"}));
}

TEST_F(CRepaintPacerTest, HiddenControlTakesChangesAndPaintsOnceShown) {
    m_pLabel->hide();
    SetText("a");
    EXPECT_FALSE(m_pacer.Pending());
    EXPECT_TRUE(m_pLabel->updatesEnabled());

    m_pacer.Change([&] { m_pLabel->show(); });

    EXPECT_EQ(m_paints.m_painted, QStringList{"a"});
}

}  // namespace
