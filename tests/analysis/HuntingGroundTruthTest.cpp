// Hunting, a stuck stem and a jittering command on the stand-in's model. A hunting step's
// amplitude and period are set against the same model sampled every millisecond without noise:
// half its swing from lowest to highest, and the mean time between its upward crossings of the
// middle, over the step's last two thirds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FigureChecks.h"
#include "ModelUpload.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"

namespace {

constexpr double FINE_SAMPLE_TIME_S = 0.001;

struct SHuntingModel {
    const char* pszName;
    const char* pszKeys;  // beyond test, samples, steps and noise
    double fPositionNoisePercent;
    double fSampleTimeS;
};

// A sticky stem under integral action gains enough to walk it round the command.
const SHuntingModel HUNTING_MODELS[] = {
    {"Sticky", R"("staticFrictionPsi": 1.2, "slidingFrictionPsi": 0.4, "gainPsiPerPercent": 0.6,
      "resetPsiPerPercentS": 3)",
     0.05, 0.05},
    {"WideVent", R"("staticFrictionPsi": 1.2, "slidingFrictionPsi": 0.5, "gainPsiPerPercent": 0.6,
      "resetPsiPerPercentS": 3, "breathingPsiPerPercentS": 0.0002)",
     0.05, 0.05},
    {"StrongReset",
     R"("staticFrictionPsi": 1.0, "slidingFrictionPsi": 0.5, "resetPsiPerPercentS": 8)", 0.05,
     0.02},
    {"Noisy", R"("staticFrictionPsi": 1.2, "slidingFrictionPsi": 0.4, "gainPsiPerPercent": 0.6,
      "resetPsiPerPercentS": 3)",
     0.3, 0.05},
};

std::string ModelJson(const SHuntingModel& m, int nSamples, double fNoise) {
    return R"({"test": "step", "steps": [30, 50], "seed": 5, "samples": )" +
           std::to_string(nSamples) + R"(, "positionNoisePercent": )" + std::to_string(fNoise) +
           R"(, "pressureNoisePsi": 0, )" + m.pszKeys + "}";
}

struct SCycle {
    double fAmplitude = 0;
    double fPeriodS = 0;
};

SCycle FineCycle(const std::vector<SSignatureSample>& fine, std::size_t nFrom, std::size_t nUntil) {
    double fLow = fine[nFrom].fPosition;
    double fHigh = fLow;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fLow = std::min<double>(fLow, fine[i].fPosition);
        fHigh = std::max<double>(fHigh, fine[i].fPosition);
    }
    const double fMiddle = (fLow + fHigh) / 2;
    std::vector<std::size_t> ups;
    for (std::size_t i = nFrom + 1; i < nUntil; ++i) {
        if (fine[i - 1].fPosition < fMiddle && fine[i].fPosition >= fMiddle) {
            ups.push_back(i);
        }
    }
    SCycle cycle;
    cycle.fAmplitude = (fHigh - fLow) / 2;
    if (ups.size() >= 2) {
        cycle.fPeriodS = static_cast<double>(ups.back() - ups.front()) /
                         static_cast<double>(ups.size() - 1) * FINE_SAMPLE_TIME_S;
    }
    return cycle;
}

class CHuntingGroundTruthTest : public ::testing::TestWithParam<SHuntingModel> {};

TEST_P(CHuntingGroundTruthTest, AmplitudeAndPeriodOfTheLimitCycle) {
    const SHuntingModel& model = GetParam();
    constexpr int SAMPLES = 400;
    const SModelSignature coarse =
        UploadModel(ModelJson(model, SAMPLES, model.fPositionNoisePercent), model.fSampleTimeS,
                    false, false, "hunt.sig");
    const auto nRatio =
        static_cast<std::size_t>(std::lround(model.fSampleTimeS / FINE_SAMPLE_TIME_S));
    const SModelSignature fine =
        UploadModel(ModelJson(model, SAMPLES * static_cast<int>(nRatio), 0), FINE_SAMPLE_TIME_S,
                    false, false, "fine.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(coarse.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.step);
    ASSERT_EQ(analysis.step->steps.size(), 1u);
    const SStep& step = analysis.step->steps[0];
    ASSERT_TRUE(step.bHunting && *step.bHunting);
    ASSERT_TRUE(step.fHuntingAmplitudePercent && step.fHuntingPeriodS);
    // A step that never settles has no response times.
    EXPECT_FALSE(step.fT63S || step.fT86S || step.fOvershootPercent || step.fSettlingTimeS);
    ExpectEveryEmptyFigureNoted(analysis);

    const std::size_t nFineFrom = step.nSample * nRatio;
    const std::size_t nFineUntil = fine.samples.size();
    const SCycle truth =
        FineCycle(fine.samples, nFineFrom + (nFineUntil - nFineFrom) / 3, nFineUntil);
    ASSERT_GT(truth.fPeriodS, 0);
    EXPECT_NEAR(*step.fHuntingAmplitudePercent, truth.fAmplitude, 0.25 * truth.fAmplitude);
    EXPECT_NEAR(*step.fHuntingPeriodS, truth.fPeriodS, 0.15 * truth.fPeriodS);
}

INSTANTIATE_TEST_SUITE_P(Models, CHuntingGroundTruthTest, ::testing::ValuesIn(HUNTING_MODELS),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A ramp that holds mid-travel: the sticky stem hunts in the top hold, which has its last two
// thirds of 120 samples to show it.
TEST(RampHuntingTest, ALimitCycleInTheHoldsIsReported) {
    const std::string strKeys =
        R"("test": "ramp", "lowPercent": 20, "highPercent": 80, "staticFrictionPsi": 1.2,
           "slidingFrictionPsi": 0.4, "gainPsiPerPercent": 0.6, "resetPsiPerPercentS": 3,
           "seed": 4, "pressureNoisePsi": 0, "samples": )";
    constexpr std::size_t SAMPLES = 1200;
    constexpr std::size_t RATIO = 50;  // 0.05 s against the 1 ms fine run
    const SModelSignature coarse =
        UploadModel("{" + strKeys + std::to_string(SAMPLES) + R"(, "positionNoisePercent": 0.05})",
                    0.05, true, true, "hold.sig");
    const SModelSignature fine = UploadModel(
        "{" + strKeys + std::to_string(SAMPLES * RATIO) + R"(, "positionNoisePercent": 0})",
        FINE_SAMPLE_TIME_S, true, true, "holdfine.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(coarse.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.travel && analysis.travel->bHunting);
    EXPECT_TRUE(*analysis.travel->bHunting);
    ASSERT_TRUE(analysis.travel->fHuntingAmplitudePercent && analysis.travel->fHuntingPeriodS);
    // The model's ramp: a twentieth held low, then up, then a tenth held high.
    const std::size_t nHold = SAMPLES / 20;
    const std::size_t nTop = SAMPLES / 10;
    const std::size_t nUp = (SAMPLES - 2 * nHold - nTop) / 2;
    const std::size_t nFrom = (nHold + nUp + nTop / 3) * RATIO;
    const SCycle truth = FineCycle(fine.samples, nFrom, (nHold + nUp + nTop) * RATIO);
    ASSERT_GT(truth.fPeriodS, 0);
    EXPECT_NEAR(*analysis.travel->fHuntingAmplitudePercent, truth.fAmplitude,
                0.25 * truth.fAmplitude);
    EXPECT_NEAR(*analysis.travel->fHuntingPeriodS, truth.fPeriodS, 0.15 * truth.fPeriodS);
}

SAnalysis AnalyzeModel(const std::string& strModelJson, double fSampleTimeS, bool bRamp) {
    const SModelSignature upload =
        UploadModel(strModelJson, fSampleTimeS, bRamp, bRamp, bRamp ? "ramp.sig" : "step.sig");
    CSignatureReader reader;
    EXPECT_TRUE(reader.ReadFile(upload.strFile)) << reader.Error().Text();
    return CSignatureAnalyzer::Analyze(reader.Signature());
}

bool Noted(const SAnalysis& analysis, EFigure eFigure, const char* pszText) {
    return std::any_of(analysis.notes.begin(), analysis.notes.end(), [&](const SNote& note) {
        return note.figure == eFigure && note.strText.find(pszText) != std::string::npos;
    });
}

// Breakaway beyond what the supply can give: the stem never moves, and no figure pretends it did.
TEST(StuckStemTest, ARampOfAStemThatDoesNotMoveHasNoFiguresAndSaysWhy) {
    const SAnalysis analysis = AnalyzeModel(
        R"({"test": "ramp", "samples": 400, "staticFrictionPsi": 30, "seed": 3})", 0.1, true);
    ASSERT_TRUE(analysis.travel && analysis.ramp);
    EXPECT_FALSE(analysis.travel->fHysteresisDeadbandPercent);
    EXPECT_FALSE(analysis.ramp->fFrictionPsi || analysis.ramp->fBenchSetLowPsi ||
                 analysis.ramp->fFrictionBreakawayPsi || analysis.ramp->bStickSlip);
    EXPECT_TRUE(Noted(analysis, EFigure::HysteresisDeadbandPercent, "does not move"));
    EXPECT_TRUE(Noted(analysis, EFigure::FrictionPsi, "does not move"));
    ExpectEveryEmptyFigureNoted(analysis);
}

TEST(StuckStemTest, StepsOfAStemThatDoesNotMoveHaveNoTimes) {
    const SAnalysis analysis = AnalyzeModel(
        R"({"test": "step", "samples": 280, "staticFrictionPsi": 30, "seed": 3})", 0.05, false);
    ASSERT_TRUE(analysis.step);
    ASSERT_EQ(analysis.step->steps.size(), 6u);
    for (std::size_t s = 0; s < analysis.step->steps.size(); ++s) {
        const SStep& step = analysis.step->steps[s];
        EXPECT_FALSE(step.fDeadTimeS || step.fT63S || step.fOvershootPercent) << s;
        EXPECT_FALSE(step.bHunting.value_or(true)) << s;
    }
    ExpectEveryEmptyFigureNoted(analysis);
}

// Steps of 0.1 % under 0.4 % of travel noise: nothing to time, and the notes say so.
TEST(SmallStepTest, AStepWithinTheNoiseHasNoTimes) {
    const SAnalysis analysis = AnalyzeModel(
        R"({"test": "step", "samples": 280, "steps": [50, 50.1, 50], "positionNoisePercent": 0.4,
            "seed": 4})",
        0.05, false);
    ASSERT_TRUE(analysis.step);
    ASSERT_EQ(analysis.step->steps.size(), 2u);
    for (const SStep& step : analysis.step->steps) {
        EXPECT_FALSE(step.fDeadTimeS || step.fT63S || step.fTravelGain);
    }
    EXPECT_TRUE(Noted(analysis, EFigure::StepT63S, "smaller than the travel's noise"));
    ExpectEveryEmptyFigureNoted(analysis);
}

// A command that jitters by a thousandth of a percent makes no steps and no reversals of its own.
TEST(CommandJitterTest, JitterMakesNoStepAndBreaksNoHold) {
    const SAnalysis steps =
        AnalyzeModel(R"({"test": "step", "samples": 280, "commandNoisePercent": 0.001, "seed": 3})",
                     0.05, false);
    ASSERT_TRUE(steps.step);
    EXPECT_EQ(steps.step->steps.size(), 6u);  // the seven levels' six changes
    for (const SStep& step : steps.step->steps) {
        EXPECT_GT(std::fabs(step.fToPercent - step.fFromPercent), 1);
    }
    const SAnalysis ramp = AnalyzeModel(
        R"({"test": "ramp", "samples": 400, "commandNoisePercent": 0.001, "seed": 3})", 0.1, true);
    ASSERT_TRUE(ramp.travel && ramp.ramp);
    EXPECT_EQ(ramp.travel->reversals.size(), 1u);
    EXPECT_TRUE(ramp.travel->bHunting && !*ramp.travel->bHunting);
    EXPECT_TRUE(ramp.ramp->fFrictionPsi);
    // The model's ramp runs 100 % over its up share of the samples.
    ASSERT_TRUE(ramp.travel->fRampRatePercentPerS);
    EXPECT_NEAR(*ramp.travel->fRampRatePercentPerS, 100 / (160 * 0.1), 0.01);
}

// A ramp slow against its jitter moves only every few samples and still is a ramp, not holds.
TEST(CommandJitterTest, ASlowRampBeneathItsJitterStillRuns) {
    const SAnalysis ramp = AnalyzeModel(
        R"({"test": "ramp", "samples": 65535, "commandNoisePercent": 0.01, "seed": 4})", 0.01,
        true);
    ASSERT_TRUE(ramp.travel && ramp.ramp);
    EXPECT_EQ(ramp.travel->reversals.size(), 1u);
    ASSERT_TRUE(ramp.ramp->fBenchSetLowPsi && ramp.ramp->fBenchSetHighPsi);
    EXPECT_NEAR(*ramp.ramp->fBenchSetLowPsi, 3, 0.2);
    EXPECT_NEAR(*ramp.ramp->fBenchSetHighPsi, 15, 0.2);
    const double fUpSamples = (65535 - 2 * (65535 / 20) - 65535 / 10) / 2;
    ASSERT_TRUE(ramp.travel->fRampRatePercentPerS);
    EXPECT_NEAR(*ramp.travel->fRampRatePercentPerS, 100 / (fUpSamples * 0.01), 0.01);
}

}  // namespace
