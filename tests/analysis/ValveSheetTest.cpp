// The valve sheet: what it may say, what it refuses (naming the key), and the grades it gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureGrader.h"
#include "analysis/CFigureListBuilder.h"
#include "analysis/CValveSheetReader.h"

namespace {

TEST(ValveSheetTest, ReadsEveryKey) {
    CValveSheetReader reader;
    ASSERT_TRUE(reader.Parse(R"({"tag": "FV-101", "bench_set_psi": [3, 15],
        "area": [445.2, "cm2"], "stroke": [19.05, "mm"], "supply_psi": 20, "packing": "PTFE",
        "limits": {"friction_psi": 1.5,
                   "t63_s": {"maintenance_required": 1, "out_of_specification": 2},
                   "dead_band_percent": {"maintenance_required": 0.5}}})"))
        << reader.Error();
    const SValveSheet& sheet = reader.Sheet();
    EXPECT_EQ(sheet.strTag, "FV-101");
    ASSERT_TRUE(sheet.benchSetPsi);
    EXPECT_EQ(sheet.benchSetPsi->first, 3);
    EXPECT_EQ(sheet.benchSetPsi->second, 15);
    EXPECT_NEAR(*sheet.actuator.fAreaIn2, 69.0, 0.01);
    EXPECT_NEAR(*sheet.actuator.fStrokeIn, 0.75, 1e-9);
    EXPECT_EQ(sheet.fSupplyPsi, 20);
    EXPECT_EQ(sheet.strPacking, "PTFE");
    ASSERT_EQ(sheet.limits.size(), 3u);
    // A bare number is the out-of-specification limit.
    EXPECT_FALSE(sheet.limits.at("friction_psi").fMaintenance);
    EXPECT_EQ(sheet.limits.at("friction_psi").fOutOfSpecification, 1.5);
    EXPECT_EQ(sheet.limits.at("t63_s").fMaintenance, 1);
    EXPECT_EQ(sheet.limits.at("t63_s").fOutOfSpecification, 2);
    EXPECT_TRUE(reader.Parse("{}"));
}

TEST(ValveSheetTest, RefusesWhatItDoesNotKnowNamingTheKey) {
    struct SCase {
        const char* pszJson;
        const char* pszError;
    };
    const SCase cases[] = {
        {R"({"tags": "FV-101"})", "sheet.json: tags: unknown key"},
        {R"({"tag": 101})", "sheet.json: tag: expected a string"},
        {R"({"bench_set_psi": [15, 3]})",
         "sheet.json: bench_set_psi: expected [low, high] with 0 <= low < high"},
        {R"({"bench_set_psi": [3, "15"]})", "sheet.json: bench_set_psi[1]: expected a number"},
        {R"({"area": 69})",
         "sheet.json: area: expected [value, unit] with a unit of in2, cm2, "
         "mm2 or m2"},
        {R"({"area": [69, "ft2"]})",
         "sheet.json: area: needs a value above 0 and a unit of in2, cm2, mm2 or m2"},
        {R"({"stroke": [-1, "in"]})",
         "sheet.json: stroke: needs a value above 0 and a unit of in, mm, cm or m"},
        {R"({"supply_psi": 0})", "sheet.json: supply_psi: must be above 0"},
        {R"({"packing": ["PTFE"]})", "sheet.json: packing: expected a string"},
        {R"({"limits": [1]})", "sheet.json: limits: expected an object of figure keys"},
        {R"({"limits": {"friction": 1}})",
         "sheet.json: limits.friction: not a figure that can "
         "be graded"},
        {R"({"limits": {"time_s": 1}})",
         "sheet.json: limits.time_s: not a figure that can be graded"},
        {R"({"limits": {"t63_s": "1"}})",
         "sheet.json: limits.t63_s: expected a number or {\"maintenance_required\": X, "
         "\"out_of_specification\": Y}"},
        {R"({"limits": {"t63_s": {"maintenance": 1}}})",
         "sheet.json: limits.t63_s.maintenance: unknown key"},
        {R"({"limits": {"t63_s": {"maintenance_required": true}}})",
         "sheet.json: limits.t63_s.maintenance_required: expected a number"},
        {R"({"limits": {"t63_s": {}}})",
         "sheet.json: limits.t63_s: needs maintenance_required, "
         "out_of_specification or both"},
        {R"({"limits": {"t63_s": {"maintenance_required": 2, "out_of_specification": 1}}})",
         "sheet.json: limits.t63_s: maintenance_required is above out_of_specification"},
        {R"({"limits": {"bench_set_low_psi": 0.5}})",
         "sheet.json: limits.bench_set_low_psi: a limit on the bench set needs the nameplate's "
         "bench_set_psi"},
        {R"({"tag": "A", "tag": "B"})", "sheet.json: tag: given twice"},
        {R"({"limits": {"friction_psi": 0.1, "friction_psi": 100}})",
         "sheet.json: limits.friction_psi: given twice"},
        {R"({"limits": {"t63_s": {"maintenance_required": 1, "maintenance_required": 2}}})",
         "sheet.json: limits.t63_s.maintenance_required: given twice"},
        {R"({"limits": {"friction_psi": -1}})",
         "sheet.json: limits.friction_psi: must be 0 or more"},
        {R"({"limits": {"t63_s": {"maintenance_required": -0.5}}})",
         "sheet.json: limits.t63_s.maintenance_required: must be 0 or more"},
        {R"({"area": [1e308, "m2"]})", "sheet.json: area: too large to be converted"},
        {R"({"stroke": [1e308, "m"]})", "sheet.json: stroke: too large to be converted"},
        {R"([1, 2])", "sheet.json: expected a JSON object"},
        {R"({"tag": "FV-101",})", ""},     // not JSON: the parser's own words follow
        {R"({"supply_psi": 2E999})", ""},  // beyond a double
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszJson);
        CValveSheetReader reader;
        EXPECT_FALSE(reader.Parse(c.pszJson, "sheet.json"));
        if (c.pszError[0] != '\0') {
            EXPECT_EQ(reader.Error(), c.pszError);
        } else {
            EXPECT_EQ(reader.Error().rfind("sheet.json: not JSON: ", 0), 0u) << reader.Error();
        }
        EXPECT_TRUE(reader.Sheet().limits.empty());
    }
    // A file that cannot be had names itself and the system's reason; a folder reads nothing.
    const std::string strFolder = ::testing::TempDir();
    const std::pair<std::string, std::string> files[] = {
        {"/nonexistent/sheet.json",
         "/nonexistent/sheet.json: cannot be opened for reading: No such file or directory"},
        {strFolder, strFolder + ": is a folder, not a valve sheet"},
    };
    for (const auto& [strPath, strError] : files) {
        CValveSheetReader reader;
        EXPECT_FALSE(reader.ReadFile(strPath));
        EXPECT_EQ(reader.Error(), strError);
    }
}

// An analysis of a ramp with the figures given, graded against a sheet.
SFigureList Graded(const SValveSheet& sheet, double fFriction, double fBenchLow, double fDeadBand) {
    SAnalysis analysis;
    analysis.bRamp = true;
    analysis.bPressure = true;
    SRampFigures ramp;
    ramp.fFrictionPsi = fFriction;
    ramp.fBenchSetLowPsi = fBenchLow;
    analysis.ramp = ramp;
    STravelFigures travel;
    SReversal reversal;
    reversal.fCommandPercent = 50;
    reversal.fDeadBandPercent = fDeadBand;
    travel.reversals.push_back(reversal);
    analysis.travel = travel;
    CFigureListBuilder::Build(analysis, sheet.actuator);
    CFigureGrader::Grade(analysis.figures, sheet);
    return analysis.figures;
}

const SGrade* GradeOf(const std::vector<SFigure>& row, EFigure eFigure) {
    const SFigure* pFigure = SFigureList::Find(row, eFigure);
    return pFigure && pFigure->grade ? &*pFigure->grade : nullptr;
}

TEST(ValveSheetTest, GradesAgainstTheSheetTheNameplateAndTheDefaults) {
    SValveSheet sheet;
    sheet.limits["friction_psi"] = SLimit{1.0, 2.0};
    sheet.benchSetPsi = {3, 15};
    struct SCase {
        double fFriction;
        double fBenchLow;
        EGradeStatus eFriction;
        double fFrictionLimit;
        EGradeStatus eBench;
        double fBenchLimit;  // the edge on the side the measured end lies
    };
    const SCase cases[] = {
        {0.6, 3.1, EGradeStatus::Ok, 1.0, EGradeStatus::Ok, 3.6},
        {1.0, 2.5, EGradeStatus::Ok, 1.0, EGradeStatus::Ok, 2.4},  // at the limit is within
        {1.5, 3.7, EGradeStatus::MaintenanceRequired, 1.0, EGradeStatus::MaintenanceRequired, 3.6},
        {2.5, 1.5, EGradeStatus::OutOfSpecification, 2.0, EGradeStatus::OutOfSpecification, 1.8},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fFriction);
        const SFigureList list = Graded(sheet, c.fFriction, c.fBenchLow, 0.5);
        const SGrade* pFriction = GradeOf(list.file, EFigure::FrictionPsi);
        ASSERT_NE(pFriction, nullptr);
        EXPECT_EQ(pFriction->eStatus, c.eFriction);
        EXPECT_EQ(pFriction->fLimit, c.fFrictionLimit);
        EXPECT_FALSE(pFriction->bDefault);
        const SGrade* pBench = GradeOf(list.file, EFigure::BenchSetLowPsi);
        ASSERT_NE(pBench, nullptr);
        EXPECT_EQ(pBench->eStatus, c.eBench);
        EXPECT_NEAR(*pBench->fLimit, c.fBenchLimit, 1e-12);
        EXPECT_EQ(pBench->fValue, c.fBenchLow);
        EXPECT_EQ(pBench->fNominal, 3.0);
        EXPECT_FALSE(pFriction->fNominal);
        // The file takes the worst, here always one of these two.
        ASSERT_TRUE(list.status);
        EXPECT_EQ(*list.status, static_cast<int>(c.eFriction) > static_cast<int>(c.eBench)
                                    ? c.eFriction
                                    : c.eBench);
    }
}

TEST(ValveSheetTest, WithoutASheetOnlyTheDefaultsGrade) {
    const SFigureList ok = Graded({}, 5.0, 9.0, 0.8);
    EXPECT_EQ(GradeOf(ok.file, EFigure::FrictionPsi), nullptr);     // no common friction limit
    EXPECT_EQ(GradeOf(ok.file, EFigure::BenchSetLowPsi), nullptr);  // no nameplate
    const SGrade* pDeadBand = GradeOf(ok.reversals[0], EFigure::ReversalDeadBandPercent);
    ASSERT_NE(pDeadBand, nullptr);
    EXPECT_TRUE(pDeadBand->bDefault);
    EXPECT_EQ(pDeadBand->eStatus, EGradeStatus::Ok);
    EXPECT_EQ(ok.status, EGradeStatus::Ok);

    const SFigureList wide = Graded({}, 5.0, 9.0, 1.3);
    EXPECT_EQ(wide.status, EGradeStatus::MaintenanceRequired);
    // A sheet's limit takes the default's place.
    SValveSheet sheet;
    sheet.limits["dead_band_percent"] = SLimit{std::nullopt, 1.2};
    const SFigureList graded = Graded(sheet, 5.0, 9.0, 1.3);
    EXPECT_EQ(graded.status, EGradeStatus::OutOfSpecification);
    EXPECT_FALSE(GradeOf(graded.reversals[0], EFigure::ReversalDeadBandPercent)->bDefault);
}

// Stick-slip and hunting need work whatever the figures say, unless the sheet says otherwise.
TEST(ValveSheetTest, AFindingNeedsMaintenanceUnlessTheSheetLiftsIt) {
    SAnalysis ramp;
    ramp.bRamp = true;
    ramp.bPressure = true;
    ramp.ramp.emplace().bStickSlip = true;
    ramp.travel.emplace().bHunting = true;
    CFigureListBuilder::Build(ramp, {});
    SAnalysis step;
    step.step.emplace().steps.emplace_back().bHunting = true;
    CFigureListBuilder::Build(step, {});
    struct SCase {
        const char* pszLimits;  // the sheet's limits for both findings
        std::optional<SLimit> limit;
        EGradeStatus eFound;
        bool bDefault;
    };
    const SCase cases[] = {
        {"none", std::nullopt, EGradeStatus::MaintenanceRequired, true},
        {"1 (lifted)", SLimit{1.0, std::nullopt}, EGradeStatus::Ok, false},
        {"0 out of specification", SLimit{std::nullopt, 0.0}, EGradeStatus::OutOfSpecification,
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszLimits);
        SValveSheet sheet;
        if (c.limit) {
            sheet.limits["stick_slip"] = *c.limit;
            sheet.limits["hunting"] = *c.limit;
        }
        for (const bool bFound : {true, false}) {
            SFigureList rampList = ramp.figures;
            SFigureList stepList = step.figures;
            for (std::vector<SFigure>* pRow : {&rampList.file, &stepList.steps[0]})
                for (SFigure& figure : *pRow)
                    if (figure.pInfo->eKind == EFigureKind::YesNo)
                        figure.value = bFound ? 1 : 0;
            CFigureGrader::Grade(rampList, sheet);
            CFigureGrader::Grade(stepList, sheet);
            const EGradeStatus eWant = bFound ? c.eFound : EGradeStatus::Ok;
            for (const auto& [pRow, eFigure] : {std::pair{&rampList.file, EFigure::StickSlip},
                                                {&rampList.file, EFigure::RampHunting},
                                                {&stepList.steps[0], EFigure::StepHunting}}) {
                const SGrade* pGrade = GradeOf(*pRow, eFigure);
                ASSERT_NE(pGrade, nullptr) << CFigureCatalogue::Info(eFigure).pszName;
                EXPECT_EQ(pGrade->eStatus, eWant) << CFigureCatalogue::Info(eFigure).pszName;
                EXPECT_EQ(pGrade->bDefault, c.bDefault);
            }
            EXPECT_EQ(rampList.status, eWant);
            EXPECT_EQ(stepList.status, eWant);
        }
    }
}

// A reversal at an end of the range measures the positioner coming out of saturation.
TEST(ValveSheetTest, AReversalAtAnEndOfTheRangeIsNotGraded) {
    SAnalysis analysis;
    analysis.bRamp = true;
    STravelFigures travel;
    for (const double fCommand : {2.0, 50.0, 100.0}) {
        SReversal reversal;
        reversal.fCommandPercent = fCommand;
        reversal.fDeadBandPercent = 4;
        travel.reversals.push_back(reversal);
    }
    analysis.travel = travel;
    CFigureListBuilder::Build(analysis, {});
    CFigureGrader::Grade(analysis.figures, {});
    EXPECT_EQ(GradeOf(analysis.figures.reversals[0], EFigure::ReversalDeadBandPercent), nullptr);
    EXPECT_NE(GradeOf(analysis.figures.reversals[1], EFigure::ReversalDeadBandPercent), nullptr);
    EXPECT_EQ(GradeOf(analysis.figures.reversals[2], EFigure::ReversalDeadBandPercent), nullptr);
}

}  // namespace
