#include "fieldbus/CEntryPointNames.h"

#include <gtest/gtest.h>

namespace {

TEST(CEntryPointNamesTest, PlainNameFirstThenBothDecorationsForStdcall) {
    EXPECT_EQ(
        CEntryPointNames::Candidates("nifOpenSession", 8, true),
        (std::vector<std::string>{"nifOpenSession", "_nifOpenSession@8", "nifOpenSession@8"}));
    EXPECT_EQ(CEntryPointNames::Candidates("nifOpenLink", 20, true),
              (std::vector<std::string>{"nifOpenLink", "_nifOpenLink@20", "nifOpenLink@20"}));
}

TEST(CEntryPointNamesTest, OtherConventionsHaveOnlyThePlainName) {
    EXPECT_EQ(CEntryPointNames::Candidates("nifClose", 4, false),
              std::vector<std::string>{"nifClose"});
}

}  // namespace
