// The actuator model behind generated signatures, seen through an upload of its samples.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimulatorTestSupport.h"

namespace {

constexpr double SPRING_LOW_PSI = 3;
constexpr double SPRING_HIGH_PSI = 15;

class CActuatorModelTest : public CSimulatorTest {
protected:
    // Samples of a one-block bus whose signature the model makes from these model keys.
    std::vector<SSample> ModelSamples(const std::string& strModelKeys, double fSampleTime = 0.1) {
        const std::string strBus =
            R"({"interfaces": [{"name": "p", "devices": [{"id": "X", "tag": "V", "node": 20,
              "vfds": [{"tag": "F", "blocks": [{"tag": "S", "kind": "0x00020000",
              "signature": {"flags": 14, "sampleTime": )" +
            std::to_string(fSampleTime) +
            R"(, "model": {"springLowPsi": 3, "springHighPsi": 15, )" + strModelKeys +
            "}}}]}]}]}]}";
        EXPECT_EQ(nifsimLoadBus(strBus.c_str()), 0) << strBus;
        nifsimSetLatencyUs(0);
        return UploadSamples(OpenDevice("V").hVfd, "S");
    }
};

double SpringPsi(double fPosition) {
    return SPRING_LOW_PSI + (SPRING_HIGH_PSI - SPRING_LOW_PSI) * fPosition / 100;
}

struct SStroke {
    double fMeanNetPsi = 0;  // top pressure above the spring's at the same position
    double fMeanLag = 0;     // command minus position
    int nSamples = 0;
};

// Mid-travel samples of the rising (nDirection 1) or falling (-1) part of a ramp.
SStroke Stroke(const std::vector<SSample>& samples, int nDirection) {
    SStroke stroke;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float fSlope = samples[i].fCommand - samples[i - 1].fCommand;
        const SSample& s = samples[i];
        if (fSlope * nDirection > 0 && s.fPosition > 25 && s.fPosition < 75) {
            stroke.fMeanNetPsi += s.fTop - SpringPsi(s.fPosition);
            stroke.fMeanLag += s.fCommand - s.fPosition;
            ++stroke.nSamples;
        }
    }
    stroke.fMeanNetPsi /= stroke.nSamples;
    stroke.fMeanLag /= stroke.nSamples;
    return stroke;
}

// Opening and closing pressure lines sit twice the sliding friction apart.
TEST_F(CActuatorModelTest, RampPressureLinesAreTwiceTheFrictionApart) {
    for (double fFriction : {0.3, 0.6, 1.2}) {
        const std::string strKeys = R"("test": "ramp", "samples": 400, "slidingFrictionPsi": )" +
                                    std::to_string(fFriction) + R"(, "staticFrictionPsi": )" +
                                    std::to_string(fFriction * 1.2);
        const std::vector<SSample> samples = ModelSamples(strKeys);
        const SStroke opening = Stroke(samples, 1);
        const SStroke closing = Stroke(samples, -1);
        ASSERT_GT(opening.nSamples, 50);
        ASSERT_GT(closing.nSamples, 50);
        EXPECT_NEAR(opening.fMeanNetPsi, fFriction, 0.15 * fFriction + 0.05) << fFriction;
        EXPECT_NEAR(closing.fMeanNetPsi, -fFriction, 0.15 * fFriction + 0.05) << fFriction;
        // Position trails the command both ways.
        EXPECT_GT(opening.fMeanLag, 0.05) << fFriction;
        EXPECT_LT(closing.fMeanLag, -0.05) << fFriction;
    }
}

TEST_F(CActuatorModelTest, RampCoversTheTravelWithinSupply) {
    const std::vector<SSample> samples = ModelSamples(R"("test": "ramp", "samples": 300)");
    ASSERT_EQ(samples.size(), 300u);
    float fMaxPosition = -1;
    for (const SSample& s : samples) {
        fMaxPosition = std::max(fMaxPosition, s.fPosition);
        EXPECT_GE(s.fTop, -0.1f);
        EXPECT_LE(s.fTop, 20.1f);
        EXPECT_LT(std::fabs(s.fBottom), 2.0f) << "the spring case is vented";
    }
    EXPECT_GT(fMaxPosition, 99);
    EXPECT_NEAR(samples.front().fPosition, 0, 0.3);
    EXPECT_NEAR(samples.back().fPosition, 0, 0.3);
}

// After each step the valve moves late, then settles close to the new command.
TEST_F(CActuatorModelTest, StepIsFollowedWithALagAndSettles) {
    const std::vector<SSample> samples =
        ModelSamples(R"("test": "step", "samples": 300, "steps": [20, 60, 30])", 0.05);
    for (std::size_t nStart : {100u, 200u}) {
        const float fCommand = samples[nStart].fCommand;
        const float fBefore = samples[nStart - 1].fCommand;
        ASSERT_NE(fCommand, fBefore);
        // One sample time after the step the valve is still well short of the command.
        EXPECT_GT(std::fabs(samples[nStart + 1].fPosition - fCommand),
                  0.2f * std::fabs(fCommand - fBefore));
        EXPECT_NEAR(samples[nStart + 99].fPosition, fCommand, 1.5) << "settled at " << fCommand;
    }
}

TEST_F(CActuatorModelTest, SamplesAreTheSameForTheSameSeedOnly) {
    auto flatten = [](const std::vector<SSample>& samples) {
        std::vector<float> values;
        for (const SSample& s : samples) {
            values.insert(values.end(), {s.fCommand, s.fPosition, s.fTop, s.fBottom});
        }
        return values;
    };
    const std::string strKeys = R"("test": "ramp", "samples": 200, "seed": )";
    const std::vector<float> first = flatten(ModelSamples(strKeys + "11"));
    EXPECT_EQ(flatten(ModelSamples(strKeys + "11")), first);
    const std::vector<float> other = flatten(ModelSamples(strKeys + "12"));
    EXPECT_NE(other, first);
    // Only the noise differs: the same commands, positions within a few tenths.
    ASSERT_EQ(other.size(), first.size());
    for (std::size_t i = 0; i < first.size(); i += 4) {
        EXPECT_EQ(other[i], first[i]);
        EXPECT_NEAR(other[i + 1], first[i + 1], 0.3);
    }
}

// The command the positioner receives jitters within its amplitude around each level.
TEST_F(CActuatorModelTest, CommandJitterStaysWithinItsAmplitude) {
    const std::vector<SSample> samples = ModelSamples(
        R"("test": "step", "samples": 200, "steps": [40, 60], "commandNoisePercent": 0.01)", 0.05);
    ASSERT_EQ(samples.size(), 200u);
    float fLowest = 100;
    float fHighest = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        fLowest = std::min(fLowest, samples[i].fCommand);
        fHighest = std::max(fHighest, samples[i].fCommand);
    }
    EXPECT_GE(fLowest, 40 - 0.0101f);
    EXPECT_LE(fHighest, 40 + 0.0101f);
    EXPECT_GT(fHighest - fLowest, 0.005f);
}

// A sticking stem under integral action is walked round the command for ever; with a dead zone
// wider than its slips the integral lets it rest.
TEST_F(CActuatorModelTest, DeadZoneLetsAStickingStemRest) {
    const std::string strKeys =
        R"("test": "step", "samples": 400, "steps": [30, 50], "positionNoisePercent": 0,
           "staticFrictionPsi": 1.2, "slidingFrictionPsi": 0.4, "gainPsiPerPercent": 0.6,
           "resetPsiPerPercentS": 3)";
    auto swing = [](const std::vector<SSample>& samples) {
        float fLowest = 100;
        float fHighest = 0;
        for (std::size_t i = 300; i < samples.size(); ++i) {
            fLowest = std::min(fLowest, samples[i].fPosition);
            fHighest = std::max(fHighest, samples[i].fPosition);
        }
        return fHighest - fLowest;
    };
    EXPECT_GT(swing(ModelSamples(strKeys, 0.05)), 1.0f);
    EXPECT_LT(swing(ModelSamples(strKeys + R"(, "deadZonePercent": 5)", 0.05)), 0.01f);
}

// The spring case breathes only through its vent's restriction: none, and it stays at nothing.
TEST_F(CActuatorModelTest, AnOpenVentKeepsTheSpringCaseAtNothing) {
    const std::string strKeys = R"("test": "ramp", "samples": 200, "pressureNoisePsi": 0)";
    float fMost = 0;
    for (const SSample& s : ModelSamples(strKeys)) {
        fMost = std::max(fMost, std::fabs(s.fBottom));
    }
    EXPECT_GT(fMost, 0.01f);
    for (const SSample& s : ModelSamples(strKeys + R"(, "breathingPsiPerPercentS": 0)")) {
        EXPECT_EQ(s.fBottom, 0.0f);
    }
}

TEST_F(CActuatorModelTest, RecordedCutsTheSignatureShort) {
    const std::vector<SSample> full = ModelSamples(R"("test": "ramp", "samples": 400)");
    const std::vector<SSample> cut =
        ModelSamples(R"("test": "ramp", "samples": 400, "recorded": 137)");
    ASSERT_EQ(cut.size(), 137u);
    EXPECT_EQ(cut.back().fCommand, full[136].fCommand);
    EXPECT_EQ(cut.back().fPosition, full[136].fPosition);
}

}  // namespace
