// The catalogue of figures: one row per figure, keys that cannot be mixed up, and values
// written the same way in every front end, never cut.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "analysis/CAnalysisJson.h"
#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureFormat.h"

namespace {

TEST(FigureCatalogueTest, EveryFigureHasOneRowAndAKeyUniqueWhereItIsUsed) {
    const auto nCount = static_cast<std::size_t>(EFigure::Count);
    EXPECT_EQ(CFigureCatalogue::All().size(), nCount);
    std::set<std::pair<int, std::string>> keys;
    for (std::size_t n = 0; n < nCount; ++n) {
        const SFigureInfo& info = CFigureCatalogue::Info(static_cast<EFigure>(n));
        EXPECT_EQ(static_cast<std::size_t>(info.eFigure), n);
        // The file's figures and the summary share one JSON object level each, but a valve
        // sheet's limit names either by key alone.
        const int nPlace = info.eScope == EFigureScope::Summary ? 0 : static_cast<int>(info.eScope);
        EXPECT_TRUE(keys.insert({nPlace, info.pszKey}).second) << info.pszKey;
        EXPECT_GE(info.nDecimals, 0);
    }
    const SFigureInfo* pFriction = CFigureCatalogue::FindFileFigure("friction_psi");
    ASSERT_NE(pFriction, nullptr);
    EXPECT_EQ(pFriction->eFigure, EFigure::FrictionPsi);
    EXPECT_EQ(CFigureCatalogue::FindFileFigure("time_s"), nullptr);  // only per step
}

// A trend draws figures the history keeps (the file's and the summary's), on one value axis.
TEST(FigureCatalogueTest, EachTrendDrawsStoredFiguresOfOneUnit) {
    std::size_t nInGroups = 0;
    for (const ETrendGroup eGroup : {ETrendGroup::Friction, ETrendGroup::BenchSet,
                                     ETrendGroup::DeadBand, ETrendGroup::StepResponse}) {
        const std::vector<const SFigureInfo*> figures = CFigureCatalogue::TrendFigures(eGroup);
        ASSERT_FALSE(figures.empty()) << static_cast<int>(eGroup);
        for (const SFigureInfo* pInfo : figures) {
            EXPECT_EQ(CFigureCatalogue::FindFileFigure(pInfo->pszKey), pInfo) << pInfo->pszKey;
            EXPECT_STREQ(pInfo->pszUnit, figures.front()->pszUnit) << pInfo->pszKey;
        }
        nInGroups += figures.size();
    }
    EXPECT_EQ(CFigureCatalogue::TrendFigures().size(), nInGroups);
}

// Every figure a front end shows is documented, by its key.
TEST(FigureCatalogueTest, TheReadmeListsEveryFigure) {
    std::ifstream file(NEMRA_README, std::ios::binary);
    ASSERT_TRUE(file) << NEMRA_README;
    const std::string strReadme{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
    for (const SFigureInfo& info : CFigureCatalogue::All()) {
        EXPECT_NE(strReadme.find(std::string("`") + info.pszKey + "`"), std::string::npos)
            << info.pszKey;
    }
}

TEST(FigureCatalogueTest, ValuesAreWrittenWholeWithTheirDecimals) {
    struct SCase {
        std::optional<double> value;
        int nDecimals;
        const char* pszText;
    };
    const SCase cases[] = {
        {0.62149, 3, "0.621"},
        {-0.0004, 3, "0.000"},  // no "-0.000"
        {-2.5, 1, "-2.5"},
        {1e14, 2, "100000000000000.00"},
        {1.7e308, 3, "1.700e+308"},
        {-1.7e308, 1, "-1.7e+308"},
        {std::numeric_limits<double>::infinity(), 2, "-"},
        {std::nullopt, 2, "-"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CFigureFormat::Value(c.value, c.nDecimals), c.pszText) << c.pszText;
    }
}

TEST(FigureCatalogueTest, ANoteNamesItsFigureAndStep) {
    const SNote note{EFigure::StepT63S, 2, "the travel does not get there within the step"};
    EXPECT_EQ(CAnalysisJson::Note(note),
              nlohmann::json({{"figure", "t63_s"},
                              {"step", 2},
                              {"text", "the travel does not get there within the step"}}));
    EXPECT_EQ(CFigureFormat::NoteText(note),
              "Step 3, T63: the travel does not get there within the step");
    const SNote whole{std::nullopt, std::nullopt, "the file has no pressures"};
    EXPECT_TRUE(CAnalysisJson::Note(whole)["figure"].is_null());
    EXPECT_TRUE(CAnalysisJson::Note(whole)["step"].is_null());
    EXPECT_EQ(CFigureFormat::NoteText(whole), "the file has no pressures");
}

}  // namespace
