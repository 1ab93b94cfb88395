// The step figures against the model's own response, taken at a sample time fine enough to
// stand for the continuous travel: 1 ms, the model's integration step, so both runs follow
// the same trajectory and differ only in how often it is sampled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ModelUpload.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"

namespace {

constexpr double FINE_SAMPLE_TIME_S = 0.001;

struct SStepModel {
    const char* pszName;
    const char* pszKeys;  // model keys beyond test, samples and noise
    double fPositionNoisePercent;
    int nSamples;  // a multiple of the seven levels, so every step falls on a fine sample too
    double fSampleTimeS;
};

const SStepModel STEP_MODELS[] = {
    {"Typical", "", 0.05, 280, 0.05},
    {"Sluggish", R"(, "gainPsiPerPercent": 0.1, "resetPsiPerPercentS": 0.5, "lagS": 0.5)", 0.05,
     280, 0.1},
    {"Fast", R"(, "gainPsiPerPercent": 0.6, "lagS": 0.1)", 0.05, 280, 0.05},
    {"HighFriction", R"(, "slidingFrictionPsi": 1.5, "staticFrictionPsi": 1.8)", 0.05, 280, 0.05},
    {"Noisy", "", 0.4, 280, 0.05},
    {"FewSamples", "", 0.05, 140, 0.1},
    {"ManySamples", "", 0.05, 2800, 0.01},
};

std::string ModelJson(const SStepModel& m, int nSamples, double fNoise) {
    return R"({"test": "step", "seed": 5, "samples": )" + std::to_string(nSamples) +
           R"(, "positionNoisePercent": )" + std::to_string(fNoise) + R"(, "pressureNoisePsi": 0)" +
           m.pszKeys + "}";
}

// The fine travel of one step, from the command change to the instant of the coarse
// signature's last sample of that step.
struct SFineStep {
    const std::vector<SSignatureSample>& fine;
    std::size_t nFrom;
    std::size_t nUntil;

    // Time from the command change until the travel is fLevel past fStart the way it goes.
    double TimeTo(double fStart, int nDirection, double fLevel) const {
        for (std::size_t i = nFrom; i < nUntil; ++i) {
            if ((fine[i].fPosition - fStart) * nDirection >= fLevel) {
                return static_cast<double>(i - nFrom) * FINE_SAMPLE_TIME_S;
            }
        }
        return -1;
    }
    double Peak(double fFinal, int nDirection) const {
        double fPeak = 0;
        for (std::size_t i = nFrom; i < nUntil; ++i) {
            fPeak = std::max(fPeak, (fine[i].fPosition - fFinal) * nDirection);
        }
        return fPeak;
    }
    double Start() const { return fine[nFrom - 1].fPosition; }
    double Final() const { return fine[nUntil - 1].fPosition; }
};

class CStepGroundTruthTest : public ::testing::TestWithParam<SStepModel> {};

TEST_P(CStepGroundTruthTest, StepFiguresAgreeWithTheFineResponse) {
    const SStepModel& model = GetParam();
    const SModelSignature coarse =
        UploadModel(ModelJson(model, model.nSamples, model.fPositionNoisePercent),
                    model.fSampleTimeS, false, false, "step.sig");
    const auto nRatio =
        static_cast<std::size_t>(std::lround(model.fSampleTimeS / FINE_SAMPLE_TIME_S));
    const SModelSignature fineSignature =
        UploadModel(ModelJson(model, model.nSamples * static_cast<int>(nRatio), 0),
                    FINE_SAMPLE_TIME_S, false, false, "fine.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(coarse.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.step);
    const SStepFigures& figures = *analysis.step;
    ASSERT_EQ(figures.steps.size(), 6u);

    // The noise's reach against a step's size: how far a noisy sample can mislead.
    const double fNoise = model.fPositionNoisePercent;
    const double fDt = model.fSampleTimeS;
    for (std::size_t s = 0; s < figures.steps.size(); ++s) {
        const SStep& step = figures.steps[s];
        SCOPED_TRACE("step " + std::to_string(s) + " at sample " + std::to_string(step.nSample));
        const std::size_t nCoarseUntil = s + 1 < figures.steps.size()
                                             ? figures.steps[s + 1].nSample
                                             : reader.Signature().rows.size();
        const SFineStep fine{fineSignature.samples, step.nSample * nRatio,
                             (nCoarseUntil - 1) * nRatio + 1};
        ASSERT_NE(fine.fine[fine.nFrom].fCommand, fine.fine[fine.nFrom - 1].fCommand);
        ASSERT_TRUE(step.fDeadTimeS && step.fT63S && step.fT86S && step.fOvershootPercent &&
                    step.fTravelGain);

        // The levels: where the travel starts and ends up.
        const double fCommandChange = step.fToPercent - step.fFromPercent;
        const double fTrueChange = fine.Final() - fine.Start();
        EXPECT_NEAR(step.fTravelFromPercent, fine.Start(), fNoise + 0.02 * std::fabs(fTrueChange));
        EXPECT_NEAR(*step.fTravelGain, fTrueChange / fCommandChange,
                    0.02 + 2 * fNoise / std::fabs(fCommandChange));

        // The times, to the analysis's own levels: what sampling and interpolation cost.
        const double fChange = step.fTravelToPercent - step.fTravelFromPercent;
        const int nDirection = fChange > 0 ? 1 : -1;
        const double fStart = step.fTravelFromPercent;
        const double fSize = std::fabs(fChange);
        const double fFineDeadTime = fine.TimeTo(fStart, nDirection, figures.fDetectPercent);
        EXPECT_NEAR(*step.fDeadTimeS, fFineDeadTime, fDt);
        // Moved by the first sample: the figure is one sample time, a bound the fine one is under.
        if (step.bDeadTimeBelowSample) {
            EXPECT_EQ(*step.fDeadTimeS, fDt);
            EXPECT_LE(fFineDeadTime, fDt + 1e-9);
        }
        // Straight lines between samples follow a smooth response closely; where the travel
        // sticks for a moment near a level, the crossing moves by a few milliseconds more.
        const double fTimeTolerance = fDt / 4 + 0.005;
        EXPECT_NEAR(*step.fT63S, fine.TimeTo(fStart, nDirection, 0.63 * fSize), fTimeTolerance);
        EXPECT_NEAR(*step.fT86S, fine.TimeTo(fStart, nDirection, 0.865 * fSize), fTimeTolerance);
        EXPECT_NEAR(*step.fOvershootPercent,
                    100 * fine.Peak(step.fTravelToPercent, nDirection) / fSize,
                    2 + 100 * fNoise / fSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CStepGroundTruthTest, ::testing::ValuesIn(STEP_MODELS),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
