// The ramp figures on signatures of a physics of our own (CStickyStemRamp), written as files
// and read back: no positioner, the pressure ramped over a stem that sticks.
#include <gtest/gtest.h>

#include <string>

#include "CStickyStemRamp.h"
#include "FigureChecks.h"
#include "UploadTestSupport.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"

namespace {

struct SOwnRamp {
    const char* pszName;
    SStickyStem stem;
};

SStickyStem Stem(double fBreakaway, double fSliding, double fSpringLow, double fSpringHigh,
                 double fSwell = 0.02, double fSampleTimeS = 0.1, std::size_t nSamples = 1200) {
    SStickyStem stem;
    stem.fBreakawayPsi = fBreakaway;
    stem.fSlidingPsi = fSliding;
    stem.fSpringLowPsi = fSpringLow;
    stem.fSpringHighPsi = fSpringHigh;
    stem.fSwellPsiPerPercent = fSwell;
    stem.fSampleTimeS = fSampleTimeS;
    stem.nSamples = nSamples;
    return stem;
}

const SOwnRamp STICKY_RAMPS[] = {
    {"Sticky", Stem(1.5, 0.9, 6, 30)},
    {"EightPercentSlips", Stem(3.45, 1.38, 6, 30)},
    {"TwoAndAHalfTimes", Stem(2.0, 0.8, 3, 15, 0.01)},
    {"FineSampling", Stem(1.5, 0.9, 6, 30, 0.02, 0.02, 6000)},
};

SAnalysis ReadBack(const SStickyStem& stem, const char* pszName) {
    const std::string strFile = FreshPath(std::string(pszName) + ".sig");
    EXPECT_TRUE(CStickyStemRamp::Write(strFile, stem));
    CSignatureReader reader;
    EXPECT_TRUE(reader.ReadFile(strFile)) << reader.Error().Text();
    return CSignatureAnalyzer::Analyze(reader.Signature());
}

class COwnGeneratorTest : public ::testing::TestWithParam<SOwnRamp> {};

TEST_P(COwnGeneratorTest, BothFrictionsTheJumpAndTheSpringOfAStemThatSticks) {
    const SStickyStem& stem = GetParam().stem;
    const SAnalysis analysis = ReadBack(stem, GetParam().pszName);
    ASSERT_TRUE(analysis.ramp);
    const SRampFigures& ramp = *analysis.ramp;
    ASSERT_TRUE(ramp.bStickSlip && ramp.fFrictionBreakawayPsi && ramp.fFrictionSlidingPsi &&
                ramp.fBenchSetLowPsi && ramp.fBenchSetHighPsi && ramp.fSpringRatePsiPerPercent &&
                ramp.fSlipJumpPercent);
    EXPECT_TRUE(*ramp.bStickSlip);
    EXPECT_NEAR(*ramp.fBenchSetLowPsi, stem.fSpringLowPsi, 0.2);
    EXPECT_NEAR(*ramp.fBenchSetHighPsi, stem.fSpringHighPsi, 0.2);
    const double fRate = stem.SpringRatePsiPerPercent();
    EXPECT_NEAR(*ramp.fSpringRatePsiPerPercent, fRate, 0.05 * fRate);
    EXPECT_NEAR(*ramp.fFrictionBreakawayPsi, stem.fBreakawayPsi, 0.1 * stem.fBreakawayPsi);
    EXPECT_NEAR(*ramp.fFrictionSlidingPsi, stem.fSlidingPsi, 0.1 * stem.fSlidingPsi);
    EXPECT_NEAR(*ramp.fSlipJumpPercent, stem.JumpPercent(), 0.25 * stem.JumpPercent());
    EXPECT_LE(*ramp.fFrictionMaxPsi, 1.1 * stem.fBreakawayPsi);
    ExpectEveryEmptyFigureNoted(analysis);
}

INSTANTIATE_TEST_SUITE_P(Ramps, COwnGeneratorTest, ::testing::ValuesIn(STICKY_RAMPS),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Breakaway equal to sliding friction, or a tenth above: the stem slides on, no stick-slip.
TEST(OwnGeneratorHealthyTest, AStemThatSlidesShowsNoStickSlip) {
    for (const double fBreakaway : {0.9, 1.0}) {
        SCOPED_TRACE(fBreakaway);
        const SStickyStem stem = Stem(fBreakaway, 0.9, 6, 30);
        const SAnalysis analysis = ReadBack(stem, "healthy");
        ASSERT_TRUE(analysis.ramp);
        const SRampFigures& ramp = *analysis.ramp;
        ASSERT_TRUE(ramp.bStickSlip && ramp.fFrictionBreakawayPsi && ramp.fFrictionSlidingPsi &&
                    ramp.fBenchSetLowPsi && ramp.fBenchSetHighPsi);
        EXPECT_FALSE(*ramp.bStickSlip);
        EXPECT_NEAR(*ramp.fFrictionBreakawayPsi, *ramp.fFrictionSlidingPsi,
                    0.15 * *ramp.fFrictionSlidingPsi);
        EXPECT_NEAR(*ramp.fFrictionSlidingPsi, 0.9, 0.09);
        EXPECT_NEAR(*ramp.fBenchSetLowPsi, 6, 0.2);
        EXPECT_NEAR(*ramp.fBenchSetHighPsi, 30, 0.2);
    }
}

}  // namespace
