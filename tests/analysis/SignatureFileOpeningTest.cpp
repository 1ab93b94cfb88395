// The reader on names that are not a plain signature file: one message each, or a good read,
// and never a wait or a read without end.
#include <gtest/gtest.h>

#include <filesystem>

#include "BadInputs.h"
#include "UploadTestSupport.h"
#include "analysis/CSignatureReader.h"

namespace {

class CSignatureFileOpeningTest : public ::testing::TestWithParam<SBadInput> {};

TEST_P(CSignatureFileOpeningTest, GivesOneMessageOrReadsTheSignature) {
    const std::filesystem::path folder = FreshPath("opening-" + std::string(GetParam().pszName));
    std::filesystem::create_directories(folder);
    CBadInput input(GetParam().eInput, folder);
    CSignatureReader reader;
    const bool bRead = reader.ReadFile(input.Path());
    if (GetParam().pszMessage == nullptr) {
        ASSERT_TRUE(bRead) << reader.Error().Text();
        EXPECT_EQ(reader.Signature().rows.size(), 3u);
    } else {
        EXPECT_FALSE(bRead);
        EXPECT_EQ(reader.Error().nLine, 0u);
        EXPECT_EQ(reader.Error().Text().rfind(GetParam().pszMessage, 0), 0u)
            << reader.Error().Text();
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CSignatureFileOpeningTest, ::testing::ValuesIn(BAD_INPUTS),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
