// The ramp figures against the model that made the signature: the model knows its spring
// range and its sliding friction, and the analysis of its uploaded file must find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ModelUpload.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"

namespace {

struct SRampModel {
    const char* pszName;
    double fSpringLowPsi;
    double fSpringHighPsi;
    double fSlidingFrictionPsi;
    double fStaticFrictionPsi;
    double fSupplyPsi;
    double fPressureNoisePsi;
    double fPositionNoisePercent;
    int nSamples;
    double fSampleTimeS;
};

// Static friction a little above sliding, as packing commonly has.
const SRampModel RAMP_MODELS[] = {
    {"Typical", 3, 15, 0.6, 0.66, 20, 0.02, 0.05, 400, 0.1},
    {"LowFriction", 3, 15, 0.15, 0.165, 20, 0.02, 0.05, 400, 0.1},
    {"HighFriction", 3, 15, 2.0, 2.2, 25, 0.02, 0.05, 400, 0.1},
    {"NarrowSpring", 6, 10, 0.4, 0.44, 20, 0.02, 0.05, 400, 0.1},
    {"WideSpring", 6, 30, 1.0, 1.1, 40, 0.02, 0.05, 400, 0.1},
    {"Noisy", 3, 15, 0.6, 0.66, 20, 0.15, 0.4, 400, 0.1},
    {"FewSamples", 3, 15, 0.6, 0.66, 20, 0.02, 0.05, 100, 0.4},
    {"ManySamples", 3, 15, 0.6, 0.66, 20, 0.02, 0.05, 65535, 0.01},
};

std::string ModelJson(const SRampModel& m) {
    char sz[512];
    std::snprintf(sz, sizeof sz,
                  R"({"test": "ramp", "samples": %d, "springLowPsi": %g, "springHighPsi": %g,
                  "slidingFrictionPsi": %g, "staticFrictionPsi": %g, "supplyPsi": %g,
                  "pressureNoisePsi": %g, "positionNoisePercent": %g, "seed": 11})",
                  m.nSamples, m.fSpringLowPsi, m.fSpringHighPsi, m.fSlidingFrictionPsi,
                  m.fStaticFrictionPsi, m.fSupplyPsi, m.fPressureNoisePsi, m.fPositionNoisePercent);
    return sz;
}

class CRampGroundTruthTest : public ::testing::TestWithParam<SRampModel> {};

TEST_P(CRampGroundTruthTest, RecoversBenchSetAndSlidingFriction) {
    const SRampModel& model = GetParam();
    const SModelSignature upload =
        UploadModel(ModelJson(model), model.fSampleTimeS, true, true, "ramp.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(upload.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.ramp);
    const SRampFigures& ramp = *analysis.ramp;
    ASSERT_TRUE(ramp.fFrictionPsi && ramp.fBenchSetLowPsi && ramp.fBenchSetHighPsi);
    EXPECT_NEAR(*ramp.fBenchSetLowPsi, model.fSpringLowPsi, 0.2);
    EXPECT_NEAR(*ramp.fBenchSetHighPsi, model.fSpringHighPsi, 0.2);
    EXPECT_NEAR(*ramp.fFrictionPsi, model.fSlidingFrictionPsi, 0.1 * model.fSlidingFrictionPsi);
    EXPECT_GE(*ramp.fFrictionMaxPsi, *ramp.fFrictionPsi);
    EXPECT_NEAR(*ramp.fSpringRatePsiPerPercent, (model.fSpringHighPsi - model.fSpringLowPsi) / 100,
                0.004);
    // Breakaway a tenth above sliding shows no stick-slip.
    ASSERT_TRUE(ramp.bStickSlip && ramp.fFrictionBreakawayPsi && ramp.fFrictionSlidingPsi);
    EXPECT_FALSE(*ramp.bStickSlip);
    EXPECT_FALSE(ramp.fSlipJumpPercent);
    EXPECT_NEAR(*ramp.fFrictionBreakawayPsi, *ramp.fFrictionSlidingPsi,
                0.15 * *ramp.fFrictionSlidingPsi);
    EXPECT_NEAR(*ramp.fFrictionBreakawayPsi, model.fStaticFrictionPsi,
                0.1 * model.fStaticFrictionPsi);
    EXPECT_NEAR(*ramp.fFrictionSlidingPsi, model.fSlidingFrictionPsi,
                0.1 * model.fSlidingFrictionPsi);
    // Where the closed end shows the seat, it is the model's travel stop.
    if (ramp.fSeatTravelPercent) {
        EXPECT_NEAR(*ramp.fSeatTravelPercent, 0, 0.3);
    }
}

// A ramp whose command goes below closed drives the pressure down past the spring's preload
// with the stem on the seat: the seat contact is at the model's closed end.
TEST(RampSeatTest, SeatContactWhereTheClosingLineMeetsTheClosedEnd) {
    const SModelSignature upload = UploadModel(
        R"({"test": "ramp", "samples": 400, "lowPercent": -5, "highPercent": 100, "seed": 3})", 0.1,
        true, true, "seat.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(upload.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.ramp && analysis.ramp->fSeatTravelPercent && analysis.ramp->fSeatPsi);
    EXPECT_NEAR(*analysis.ramp->fSeatTravelPercent, 0, 0.2);
    // The model's spring starts at 3 psi; closing needs 0.6 psi of sliding friction less.
    EXPECT_NEAR(*analysis.ramp->fSeatPsi, 3 - 0.6, 0.1);
}

// Stems that stick and slip. A wide vent keeps the spring case from holding the stem back in a
// quick slip, so the friction that stops it is the model's sliding friction and the jump is
// (breakaway - sliding) / spring rate.
struct SStickSlipModel {
    const char* pszName;
    double fStaticFrictionPsi;
    double fSlidingFrictionPsi;
    const char* pszKeys;  // beyond the frictions
    double fSampleTimeS;
};

const SStickSlipModel STICK_SLIP_MODELS[] = {
    {"TwiceSliding", 2.0, 1.0, R"("samples": 400)", 0.1},
    {"HalfAbove", 1.5, 1.0, R"("samples": 400)", 0.1},
    {"TwoAndAHalfTimes", 2.0, 0.8, R"("samples": 400)", 0.1},
    {"Noisy", 2.0, 1.0, R"("samples": 400, "pressureNoisePsi": 0.1, "positionNoisePercent": 0.3)",
     0.1},
    {"ManySamples", 2.0, 0.8, R"("samples": 65535)", 0.01},
};

class CStickSlipGroundTruthTest : public ::testing::TestWithParam<SStickSlipModel> {};

TEST_P(CStickSlipGroundTruthTest, RecoversBothFrictionsTheJumpAndTheSpring) {
    const SStickSlipModel& model = GetParam();
    char szJson[400];
    std::snprintf(szJson, sizeof szJson,
                  R"({"test": "ramp", %s, "staticFrictionPsi": %g, "slidingFrictionPsi": %g,
                  "breathingPsiPerPercentS": 0.0002, "seed": 11})",
                  model.pszKeys, model.fStaticFrictionPsi, model.fSlidingFrictionPsi);
    const SModelSignature upload = UploadModel(szJson, model.fSampleTimeS, true, true, "slip.sig");
    CSignatureReader reader;
    ASSERT_TRUE(reader.ReadFile(upload.strFile)) << reader.Error().Text();
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(reader.Signature());
    ASSERT_TRUE(analysis.ramp);
    const SRampFigures& ramp = *analysis.ramp;
    ASSERT_TRUE(ramp.bStickSlip && ramp.fFrictionBreakawayPsi && ramp.fFrictionSlidingPsi &&
                ramp.fBenchSetLowPsi && ramp.fBenchSetHighPsi && ramp.fSpringRatePsiPerPercent &&
                ramp.fSlipJumpPercent && ramp.fFrictionPsi && ramp.fFrictionMaxPsi);
    EXPECT_TRUE(*ramp.bStickSlip);
    EXPECT_NEAR(*ramp.fBenchSetLowPsi, 3, 0.2);
    EXPECT_NEAR(*ramp.fBenchSetHighPsi, 15, 0.2);
    EXPECT_NEAR(*ramp.fSpringRatePsiPerPercent, 0.12, 0.05 * 0.12);
    EXPECT_NEAR(*ramp.fFrictionBreakawayPsi, model.fStaticFrictionPsi,
                0.1 * model.fStaticFrictionPsi);
    EXPECT_NEAR(*ramp.fFrictionSlidingPsi, model.fSlidingFrictionPsi,
                0.1 * model.fSlidingFrictionPsi);
    const double fJump = (model.fStaticFrictionPsi - model.fSlidingFrictionPsi) / 0.12;
    EXPECT_NEAR(*ramp.fSlipJumpPercent, fJump, 0.25 * fJump);
    // The band the strokes make never reaches past the largest breakaway the slips showed.
    double fLargest = 0;
    for (const SSlip& slip : ramp.slips) {
        const double fSpring =
            *ramp.fBenchSetLowPsi + *ramp.fSpringRatePsiPerPercent * slip.fFromPercent;
        fLargest = std::max(fLargest, (slip.fBreakPsi - fSpring) * slip.nDirection);
    }
    EXPECT_LE(*ramp.fFrictionMaxPsi, fLargest + 1e-9);
    EXPECT_GE(*ramp.fFrictionMaxPsi, *ramp.fFrictionPsi);
}

INSTANTIATE_TEST_SUITE_P(Models, CStickSlipGroundTruthTest, ::testing::ValuesIn(STICK_SLIP_MODELS),
                         [](const auto& info) { return std::string(info.param.pszName); });

INSTANTIATE_TEST_SUITE_P(Models, CRampGroundTruthTest, ::testing::ValuesIn(RAMP_MODELS),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
