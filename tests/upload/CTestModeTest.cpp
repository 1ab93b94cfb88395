#include "upload/CTestMode.h"

#include <gtest/gtest.h>

namespace {

struct SReplaceCase {
    int nIndex;
    float fCommand;
    float fTopPressure;
    float fBottomPressure;
};

// Exact singles: i = 1 tells a bottom pressure from the rounded top pressure (99.9910049)
// apart, i = 169 one from the unrounded command (98.4789963).
TEST(CTestModeTest, ReplaceGivesTheSyntheticSample) {
    const SReplaceCase cases[] = {
        {0, 0.0f, 100.0f, 100.0f},
        {1, 0.0199999996f, 100.011002f, 99.9909973f},
        {50, 1.0f, 100.550003f, 99.5500031f},
        {169, 3.37999988f, 101.859001f, 98.4790039f},
    };
    for (const SReplaceCase& c : cases) {
        SSignatureSample sample{-1.0f, -2.0f, -3.0f, -4.0f};
        CTestMode::Replace(c.nIndex, sample);
        EXPECT_EQ(sample.fCommand, c.fCommand) << "sample " << c.nIndex;
        EXPECT_EQ(sample.fPosition, c.fCommand) << "sample " << c.nIndex;
        EXPECT_EQ(sample.fTopPressure, c.fTopPressure) << "sample " << c.nIndex;
        EXPECT_EQ(sample.fBottomPressure, c.fBottomPressure) << "sample " << c.nIndex;
    }
}

}  // namespace
