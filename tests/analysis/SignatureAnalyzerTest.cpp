// The figures on signatures built here, where the answer is known exactly, and on signatures
// from which a figure cannot be formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

#include "CCommaLocale.h"
#include "FigureChecks.h"
#include "analysis/CSignatureAnalyzer.h"

namespace {

constexpr double SAMPLE_TIME_S = 0.1;

SSignature Signature(bool bRamp, bool bPressure) {
    SSignature signature;
    signature.bRamp = bRamp;
    signature.bPressure = bPressure;
    signature.fSampleTimeS = SAMPLE_TIME_S;
    return signature;
}

void AddRow(SSignature& signature, double fCommand, double fTravel, double fNetPsi = 0) {
    SFileRow row;
    row.fTimeS = static_cast<double>(signature.rows.size()) * SAMPLE_TIME_S;
    row.fCommand = fCommand;
    row.fPosition = fTravel;
    row.fTopPsi = fNetPsi + 0.5;  // the spring case a little above the vent
    row.fBottomPsi = 0.5;
    signature.rows.push_back(row);
}

// A ramp 0 → 100 → 0 in steps of 0.25 %, with a valve that lags its command by backlash: the
// travel stays until the command is fBacklash / 2 away, then follows at that distance. Net
// pressure is the spring line 3 to 15 psi, fFriction above it opening and below it closing.
SSignature BacklashRamp(double fBacklash, double fFriction, bool bPressure = true) {
    SSignature signature = Signature(true, bPressure);
    double fTravel = 0;
    auto add = [&](double fCommand, int nDirection) {
        fTravel = std::clamp(fTravel, fCommand - fBacklash / 2, fCommand + fBacklash / 2);
        fTravel = std::clamp(fTravel, 0.0, 100.0);
        AddRow(signature, fCommand, fTravel, 3 + 0.12 * fTravel + nDirection * fFriction);
    };
    for (int i = 0; i <= 400; ++i) {
        add(i * 0.25, 1);
    }
    for (int i = 399; i >= 0; --i) {
        add(i * 0.25, -1);
    }
    return signature;
}

TEST(SignatureAnalyzerTest, RampFiguresOfAKnownValve) {
    SActuator actuator;
    actuator.fAreaIn2 = 69;
    actuator.fStrokeIn = 1.5;
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(BacklashRamp(4, 0.5), actuator);
    ASSERT_TRUE(analysis.ramp);
    const SRampFigures& ramp = *analysis.ramp;
    ASSERT_TRUE(ramp.fFrictionPsi && ramp.fBenchSetLowPsi && ramp.fSpringRateLbfPerIn);
    EXPECT_NEAR(*ramp.fFrictionPsi, 0.5, 1e-6);
    EXPECT_NEAR(*ramp.fFrictionMaxPsi, 0.5, 1e-6);
    EXPECT_NEAR(*ramp.fBenchSetLowPsi, 3, 1e-6);
    EXPECT_NEAR(*ramp.fBenchSetHighPsi, 15, 1e-6);
    EXPECT_NEAR(*ramp.fSpringRatePsiPerPercent, 0.12, 1e-9);
    // 0.5 psi on 69 square inches; 0.12 psi per % of a 1.5 in stroke on the same area.
    EXPECT_NEAR(*ramp.fFrictionLbf, 34.5, 1e-6);
    EXPECT_NEAR(*ramp.fFrictionN, 34.5 * 4.4482216152605, 1e-6);
    EXPECT_NEAR(*ramp.fSpringRateLbfPerIn, 0.12 * 69 * 100 / 1.5, 1e-6);
    EXPECT_NEAR(*ramp.fSpringRateNPerMm, 552 * 4.4482216152605 / 25.4, 1e-6);
    EXPECT_EQ(ramp.grid.size(), ramp.opening.size());
    EXPECT_EQ(ramp.grid.front(), 5);
    EXPECT_EQ(ramp.grid.back(), 95);
    // Without the actuator's size there are no forces.
    const SAnalysis bare = CSignatureAnalyzer::Analyze(BacklashRamp(4, 0.5));
    EXPECT_FALSE(bare.ramp->fFrictionLbf);
    EXPECT_FALSE(bare.ramp->fSpringRateLbfPerIn);
}

TEST(SignatureAnalyzerTest, HysteresisAndDeadBandOfBacklash) {
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(BacklashRamp(4, 0.5, false));
    ASSERT_TRUE(analysis.travel);
    const STravelFigures& travel = *analysis.travel;
    ASSERT_TRUE(travel.fHysteresisDeadbandPercent);
    EXPECT_NEAR(*travel.fHysteresisDeadbandPercent, 4, 0.01);
    ASSERT_EQ(travel.reversals.size(), 1u);
    EXPECT_EQ(travel.reversals[0].nSample, 400u);
    EXPECT_EQ(travel.reversals[0].nDirection, -1);
    ASSERT_TRUE(travel.reversals[0].fDeadBandPercent);
    // The command goes back the whole backlash, then the detectable movement.
    EXPECT_NEAR(*travel.reversals[0].fDeadBandPercent, 4 + travel.fDetectPercent, 0.01);
    EXPECT_FALSE(analysis.ramp);
    // The one note on the file as a whole; the others name the figures it has no data for.
    std::vector<SNote> fileNotes;
    std::copy_if(analysis.notes.begin(), analysis.notes.end(), std::back_inserter(fileNotes),
                 [](const SNote& note) { return !note.figure; });
    ASSERT_EQ(fileNotes.size(), 1u);
    EXPECT_NE(fileNotes[0].strText.find("no pressures"), std::string::npos);
}

// An upload stopped on the way up leaves the opening stroke only.
TEST(SignatureAnalyzerTest, ARampCutShortHasNoStrokeFigures) {
    SSignature signature = BacklashRamp(4, 0.5);
    signature.rows.resize(300);
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature);
    ASSERT_TRUE(analysis.ramp && analysis.travel);
    EXPECT_FALSE(analysis.ramp->fFrictionPsi);
    EXPECT_FALSE(analysis.ramp->fBenchSetLowPsi);
    EXPECT_FALSE(analysis.ramp->fSpringRatePsiPerPercent);
    EXPECT_FALSE(analysis.ramp->fSeatTravelPercent);
    EXPECT_FALSE(analysis.travel->fHysteresisDeadbandPercent);
    EXPECT_TRUE(analysis.travel->reversals.empty());
    ASSERT_FALSE(analysis.notes.empty());
    EXPECT_FALSE(analysis.notes[0].figure);
    EXPECT_EQ(analysis.notes[0].strText,
              "the ramp ends at 74.8 % command, not back at the 0.0 % it began at: the upload "
              "may have stopped early");
    ExpectEveryEmptyFigureNoted(analysis);
    EXPECT_EQ(analysis.nSamples, 300u);
}

// The notes are texts of the analysis' own: a Qt program runs under the user's locale, yet a
// note reads "74.8 %", never "74,8 %", and a travel a hair below zero is "0.0 %", not "-0.0 %".
TEST(SignatureAnalyzerTest, NotesReadTheSameUnderACommaLocale) {
    SSignature signature = BacklashRamp(4, 0.5);
    signature.rows.resize(300);
    signature.rows[0].fPosition = -0.01;
    std::vector<SNote> notes;
    {
        CCommaLocale locale;
        if (!locale.IsActive()) {
            GTEST_SKIP() << "no de_DE.UTF-8 locale and localedef could not make one";
        }
        char szProbe[16];
        std::snprintf(szProbe, sizeof szProbe, "%.1f", 1.5);
        ASSERT_STREQ(szProbe, "1,5") << "the locale does not use a decimal comma";
        notes = CSignatureAnalyzer::Analyze(signature).notes;
    }
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].strText,
              "the ramp ends at 74.8 % command, not back at the 0.0 % it began at: the upload "
              "may have stopped early");
    const std::regex decimalComma("[0-9],[0-9]");
    bool bStrokeNote = false;
    for (const SNote& note : notes) {
        EXPECT_FALSE(std::regex_search(note.strText, decimalComma)) << note.strText;
        EXPECT_EQ(note.strText.find("-0.0 "), std::string::npos) << note.strText;
        bStrokeNote =
            bStrokeNote || note.strText.find("travel runs between 0.0 %") != std::string::npos;
    }
    EXPECT_TRUE(bStrokeNote) << "no note says where the travel ran";
}

// Steps of a first-order travel with a dead time: every figure known in closed form.
SSignature FirstOrderSteps(double fDeadS, double fTauS, const std::vector<double>& levels,
                           int nSamplesPerLevel) {
    SSignature signature = Signature(false, false);
    double fFrom = levels.front();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (int i = 0; i < nSamplesPerLevel; ++i) {
            const double fT = i * SAMPLE_TIME_S - fDeadS;
            const double fShare = l == 0 || fT <= 0 ? 0 : 1 - std::exp(-fT / fTauS);
            AddRow(signature, levels[l], fFrom + (levels[l] - fFrom) * fShare);
        }
        fFrom = signature.rows.back().fPosition;
    }
    return signature;
}

TEST(SignatureAnalyzerTest, StepFiguresOfAFirstOrderTravel) {
    const SAnalysis analysis =
        CSignatureAnalyzer::Analyze(FirstOrderSteps(0.3, 0.5, {20, 60, 30}, 100));
    ASSERT_TRUE(analysis.step);
    const SStepFigures& figures = *analysis.step;
    ASSERT_EQ(figures.steps.size(), 2u);
    for (const SStep& step : figures.steps) {
        ASSERT_TRUE(step.fDeadTimeS && step.fT63S && step.fT86S && step.fSettlingTimeS);
        const double fChange = std::fabs(step.fToPercent - step.fFromPercent);
        // Detectable movement, 63 %, 86.5 % and within 2 % of the change, after the dead time.
        const double fDetectShare = figures.fDetectPercent / fChange;
        EXPECT_NEAR(*step.fDeadTimeS, 0.3 - 0.5 * std::log(1 - fDetectShare), 0.01);
        EXPECT_NEAR(*step.fT63S, 0.3 - 0.5 * std::log(0.37), 0.01);
        EXPECT_NEAR(*step.fT86S, 0.3 - 0.5 * std::log(0.135), 0.01);
        EXPECT_NEAR(*step.fSettlingTimeS, 0.3 - 0.5 * std::log(0.02), SAMPLE_TIME_S);
        EXPECT_EQ(*step.fOvershootPercent, 0);
        EXPECT_NEAR(*step.fTravelGain, 1, 0.001);
    }
    EXPECT_EQ(figures.steps[0].nSample, 100u);
    EXPECT_EQ(figures.steps[0].fFromPercent, 20);
    EXPECT_EQ(figures.steps[0].fToPercent, 60);
    EXPECT_NEAR(*figures.fT63S, 0.3 - 0.5 * std::log(0.37), 0.01);
}

struct SUnformedStep {
    const char* pszName;
    std::function<SSignature()> make;
    bool bGain;  // the travel gain can still be formed
};

TEST(SignatureAnalyzerTest, StepFiguresThatCannotBeFormedAreEmpty) {
    const std::vector<SUnformedStep> cases = {
        // A stuck valve: the gain is measured (zero), the times have nothing to time.
        {"travel does not move",
         [] {
             return FirstOrderSteps(0.3, 1e9, {20, 60}, 100);
         },
         true},
        // The next step comes before the travel got anywhere near.
        {"not settled",
         [] {
             return FirstOrderSteps(0.3, 5, {20, 60}, 30);
         },
         false},
        {"too short",
         [] {
             return FirstOrderSteps(0.3, 0.5, {20, 60}, 4);
         },
         false},
    };
    for (const SUnformedStep& c : cases) {
        SCOPED_TRACE(c.pszName);
        const SAnalysis analysis = CSignatureAnalyzer::Analyze(c.make());
        ASSERT_TRUE(analysis.step);
        ASSERT_EQ(analysis.step->steps.size(), 1u);
        const SStep& step = analysis.step->steps[0];
        EXPECT_FALSE(step.fDeadTimeS);
        EXPECT_FALSE(step.fT63S);
        EXPECT_FALSE(step.fT86S);
        EXPECT_FALSE(step.fOvershootPercent);
        EXPECT_FALSE(step.fSettlingTimeS);
        EXPECT_EQ(step.fTravelGain.has_value(), c.bGain);
        EXPECT_FALSE(analysis.step->fT63S);
        ExpectEveryEmptyFigureNoted(analysis);
    }
}

TEST(SignatureAnalyzerTest, AStepWithoutASampleTimeHasNoTimes) {
    SSignature signature = FirstOrderSteps(0.3, 0.5, {20, 60}, 100);
    signature.fSampleTimeS = 0;
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature);
    ASSERT_EQ(analysis.step->steps.size(), 1u);
    EXPECT_FALSE(analysis.step->steps[0].fT63S);
    EXPECT_TRUE(analysis.step->steps[0].fTravelGain);
    ASSERT_FALSE(analysis.notes.empty());
    EXPECT_NE(analysis.notes[0].strText.find("sample time"), std::string::npos);
    ExpectEveryEmptyFigureNoted(analysis);
}

TEST(SignatureAnalyzerTest, NoRowsNoFigures) {
    for (bool bRamp : {true, false}) {
        const SAnalysis analysis = CSignatureAnalyzer::Analyze(Signature(bRamp, true));
        EXPECT_EQ(analysis.nSamples, 0u);
        EXPECT_FALSE(analysis.notes.empty());
        ExpectEveryEmptyFigureNoted(analysis);
        if (bRamp) {
            EXPECT_FALSE(analysis.ramp->fFrictionPsi);
            EXPECT_FALSE(analysis.travel->fHysteresisDeadbandPercent);
        } else {
            EXPECT_TRUE(analysis.step->steps.empty());
        }
    }
}

}  // namespace

// Values so large that the fits would overflow form no figure, and no finding either (no
// "stick_slip: false" from pressures that could not be worked): each says why.
TEST(SignatureAnalyzerTest, ValuesTooLargeFormNoFigure) {
    struct SCase {
        const char* pszName;
        std::function<void(SSignature&)> spoil;
        bool bRamp;
        bool bTravelFigures;  // hysteresis and the like still formed
    };
    const std::vector<SCase> cases = {
        {"every pressure at the double's end",
         [](SSignature& signature) {
             for (SFileRow& row : signature.rows) {
                 row.fTopPsi = 1e308;
                 row.fBottomPsi = -1e308;
             }
         },
         true, true},
        {"one pressure", [](SSignature& signature) { signature.rows[500].fTopPsi = 1e308; }, true,
         true},
        {"travel times 1e300",
         [](SSignature& signature) {
             for (SFileRow& row : signature.rows) {
                 row.fPosition *= 1e300;
             }
         },
         true, false},
        {"step travel times 1e300",
         [](SSignature& signature) {
             for (SFileRow& row : signature.rows) {
                 row.fPosition *= 1e300;
             }
         },
         false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        SSignature signature =
            c.bRamp ? BacklashRamp(4, 0.5) : FirstOrderSteps(0.3, 0.5, {20, 60, 30}, 100);
        c.spoil(signature);
        const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature);
        ExpectEveryEmptyFigureNoted(analysis);
        std::size_t nTooLarge = 0;
        for (const SFigure& figure : analysis.figures.file) {
            const EFigureNeeds eNeeds = figure.pInfo->eNeeds;
            const bool bTravel = eNeeds == EFigureNeeds::Ramp || eNeeds == EFigureNeeds::Step;
            if (bTravel && c.bTravelFigures) {
                EXPECT_TRUE(figure.value ||
                            figure.pInfo->eFigure != EFigure::HysteresisDeadbandPercent)
                    << figure.Path();
                continue;
            }
            if (!figure.bOffered) {
                continue;
            }
            EXPECT_FALSE(figure.value) << figure.Path();
            EXPECT_NE(figure.strNote.find("too large to form the figure"), std::string::npos)
                << figure.Path() << ": " << figure.strNote;
            ++nTooLarge;
        }
        EXPECT_GE(nTooLarge, 6u);
    }
}
