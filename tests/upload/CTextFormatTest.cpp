#include "upload/CTextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

std::string CFormatted(double dValue, int nDecimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%.*f", nDecimals, dValue);
    return buffer;
}

struct SFixedCase {
    double dValue;
    int nDecimals;
    const char* pszExpected;
};

// Ties are decided by the exact binary value, as the C library does.
TEST(CTextFormatTest, FixedRoundsLikeTheCLibrary) {
    const SFixedCase cases[] = {
        {0.0, 2, "0.00"},
        {-0.0, 3, "-0.000"},
        {-0.0004, 3, "-0.000"},
        {0.125, 2, "0.12"},  // exact tie, to even
        {0.375, 2, "0.38"},  // exact tie, to even
        {2.675, 2, "2.67"},  // just below the tie in binary
        {1.0005, 3, "1.000"},
        {static_cast<double>(0.3f) * 99.0, 2, "29.70"},
        {static_cast<double>(100.011f), 3, "100.011"},
        {-12.3456, 3, "-12.346"},
        {1e20, 3, "100000000000000000000.000"},
        {static_cast<double>(std::numeric_limits<float>::max()), 3,
         "340282346638528859811704183484516925440.000"},
        {std::numeric_limits<double>::infinity(), 3, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "nan"},
    };
    for (const SFixedCase& c : cases) {
        EXPECT_EQ(CTextFormat::Fixed(c.dValue, c.nDecimals), c.pszExpected)
            << c.dValue << " with " << c.nDecimals << " decimals";
    }
}

// Any single-precision value, as the device sends them: same text as printf in the "C" locale.
TEST(CTextFormatTest, FixedMatchesPrintfOverRandomSingles) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937 random(7200);
    int nMismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t nBits = random();
        float fValue;
        std::memcpy(&fValue, &nBits, sizeof(fValue));
        if (std::isnan(fValue)) {
            continue;
        }
        for (int nDecimals : {2, 3}) {
            if (CTextFormat::Fixed(fValue, nDecimals) != CFormatted(fValue, nDecimals)) {
                ADD_FAILURE() << CFormatted(fValue, 9) << " with " << nDecimals << " decimals";
                if (++nMismatches == 5) {
                    return;
                }
            }
        }
    }
}

TEST(CTextFormatTest, IntegersAndPadding) {
    EXPECT_EQ(CTextFormat::Decimal(0), "0");
    EXPECT_EQ(CTextFormat::Decimal(65535), "65535");
    EXPECT_EQ(CTextFormat::Decimal(-42), "-42");

    std::string strDate;
    CTextFormat::AppendTwoDigits(strDate, 5);
    CTextFormat::AppendTwoDigits(strDate, 11);
    CTextFormat::AppendTwoDigits(strDate, 0);
    EXPECT_EQ(strDate, "051100");

    EXPECT_EQ(CTextFormat::PadLeft("No", 3), " No");
    EXPECT_EQ(CTextFormat::PadLeft("No ", 3), "No ");
    EXPECT_EQ(CTextFormat::PadLeft("Ramp", 4), "Ramp");
    EXPECT_EQ(CTextFormat::PadLeft("Longer", 3), "Longer");
}

}  // namespace
