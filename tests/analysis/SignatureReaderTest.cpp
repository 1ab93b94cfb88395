// The reader on files as the upload writes them, as other tools leave them, and broken.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/CSignatureReader.h"

namespace {

const std::string RAMP_HEADER =
    "Pelto 7200 ramp signature\r\n1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n"
    "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\r\n";
const std::string STEP_HEADER =
    "Pelto 7200 step signature\r\n1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n"
    "\"Time\",\"Command\",\"Position\"\r\n";
const std::string STEP_ROWS = "0.00,0.000,0.200\r\n0.05,10.000,9.500\r\n0.10,10.000,9.980\r\n";

std::string WithLf(std::string strText) {
    std::string strOut;
    for (char c : strText) {
        if (c != '\r') {
            strOut += c;
        }
    }
    return strOut;
}

TEST(SignatureReaderTest, ReadsAStepAsTheUploadWritesIt) {
    CSignatureReader reader;
    ASSERT_TRUE(reader.Parse(STEP_HEADER + STEP_ROWS)) << reader.Error().Text();
    const SSignature& sig = reader.Signature();
    EXPECT_EQ(sig.strTitle, "Pelto 7200 step signature");
    EXPECT_EQ(sig.strVersion, "1.0");
    EXPECT_EQ(sig.strDate, "11/05/99");
    EXPECT_EQ(sig.strLine4, "0.0");
    EXPECT_EQ(sig.strMaker, "Kestrio");
    EXPECT_FALSE(sig.bRamp);
    EXPECT_FALSE(sig.bPressure);
    ASSERT_EQ(sig.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(sig.rows[1].fTimeS, 0.05);
    EXPECT_DOUBLE_EQ(sig.rows[1].fCommand, 10.0);
    EXPECT_DOUBLE_EQ(sig.rows[1].fPosition, 9.5);
    EXPECT_NEAR(sig.fSampleTimeS, 0.05, 1e-12);
    EXPECT_TRUE(sig.warnings.empty());
}

TEST(SignatureReaderTest, ReadsARampWithPressuresWithCrLfOrLf) {
    const std::string strRows = "0.00,0.000,0.100,3.010,0.000\r\n0.10,0.500,0.150,3.400,-0.020\r\n";
    for (const std::string& strFile : {RAMP_HEADER + strRows, WithLf(RAMP_HEADER + strRows)}) {
        CSignatureReader reader;
        ASSERT_TRUE(reader.Parse(strFile)) << reader.Error().Text();
        const SSignature& sig = reader.Signature();
        EXPECT_TRUE(sig.bRamp);
        EXPECT_TRUE(sig.bPressure);
        ASSERT_EQ(sig.rows.size(), 2u);
        EXPECT_DOUBLE_EQ(sig.rows[1].fTopPsi, 3.4);
        EXPECT_DOUBLE_EQ(sig.rows[1].fBottomPsi, -0.02);
        EXPECT_TRUE(sig.warnings.empty());
    }
}

// The sample time comes from the whole time column, finer than the two decimals of a row.
TEST(SignatureReaderTest, SampleTimeFromTheWholeTimeColumn) {
    std::string strFile = STEP_HEADER;
    char szRow[64];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(szRow, sizeof szRow, "%.2f,1.000,1.000\r\n", 0.013f * static_cast<float>(i));
        strFile += szRow;
    }
    CSignatureReader reader;
    ASSERT_TRUE(reader.Parse(strFile)) << reader.Error().Text();
    EXPECT_NEAR(reader.Signature().fSampleTimeS, 0.013, 1e-5);
}

// Every value the upload can write reads back as the double the C library makes of its text.
TEST(SignatureReaderTest, NumbersReadAsTheCLibraryReadsThem) {
    std::vector<std::string> values = {"0.000",   "-0.000",          "0.1",
                                       "5",       "-12.5",           "1e3",
                                       "2.5E-02", "99999999999.999", "123456789012345678.5"};
    std::uint32_t nState = 12345;
    char szValue[64];
    for (int i = 0; i < 20000; ++i) {
        nState = nState * 1664525u + 1013904223u;
        const float fValue = static_cast<float>(static_cast<std::int32_t>(nState)) /
                             static_cast<float>(1u << (nState % 31));
        std::snprintf(szValue, sizeof szValue, "%.3f", fValue);
        values.push_back(szValue);
    }
    std::string strFile = STEP_HEADER;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(szValue, sizeof szValue, "%.2f,1.000,", 0.01 * static_cast<double>(i));
        strFile += szValue + values[i] + "\r\n";
    }
    CSignatureReader reader;
    ASSERT_TRUE(reader.Parse(strFile)) << reader.Error().Text();
    ASSERT_EQ(reader.Signature().rows.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double fExpected = std::strtod(values[i].c_str(), nullptr);
        const double fRead = reader.Signature().rows[i].fPosition;
        ASSERT_EQ(std::memcmp(&fRead, &fExpected, sizeof fRead), 0) << values[i];
    }
}

struct SCutShortCase {
    const char* pszName;
    std::string strTail;  // after the header and three whole rows
    std::size_t nRows;    // rows read: the last one only when it is whole
};

TEST(SignatureReaderTest, AFileCutShortIsReadWithAWarning) {
    const std::vector<SCutShortCase> cases = {
        {"inside a row", "0.15,10.0", 3},
        {"after a field's comma", "0.15,", 3},
        {"inside the last number", "0.15,10.000,9.9", 4},
        {"before the line end", "0.15,10.000,9.990", 4},
        {"between CR and LF", "0.15,10.000,9.990\r", 4},
    };
    for (const SCutShortCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CSignatureReader reader;
        ASSERT_TRUE(reader.Parse(STEP_HEADER + STEP_ROWS + c.strTail)) << reader.Error().Text();
        const SSignature& sig = reader.Signature();
        EXPECT_EQ(sig.rows.size(), c.nRows);
        ASSERT_EQ(sig.warnings.size(), 1u);
        EXPECT_EQ(sig.warnings[0].nLine, 10u);
        EXPECT_NE(sig.warnings[0].strText.find("cut short"), std::string::npos);
    }
}

TEST(SignatureReaderTest, OnlyAHeaderIsASignatureWithoutRows) {
    CSignatureReader reader;
    ASSERT_TRUE(reader.Parse(STEP_HEADER)) << reader.Error().Text();
    EXPECT_TRUE(reader.Signature().rows.empty());
    EXPECT_EQ(reader.Signature().fSampleTimeS, 0);
    ASSERT_EQ(reader.Signature().warnings.size(), 1u);
    EXPECT_EQ(reader.Signature().warnings[0].strText, "the file holds no rows");
}

TEST(SignatureReaderTest, EmptyLinesAtTheEndAreIgnoredWithAWarning) {
    CSignatureReader reader;
    ASSERT_TRUE(reader.Parse(STEP_HEADER + STEP_ROWS + "\r\n\r\n")) << reader.Error().Text();
    EXPECT_EQ(reader.Signature().rows.size(), 3u);
    ASSERT_EQ(reader.Signature().warnings.size(), 1u);
    EXPECT_EQ(reader.Signature().warnings[0].nLine, 10u);
}

struct SBadCase {
    const char* pszName;
    std::string strFile;
    std::size_t nLine;
    const char* pszSays;  // a part of the message
};

const std::string LINES[] = {
    "Pelto 7200 step signature",        "1.0", "11/05/99", "0.0", "Kestrio",
    "\"Time\",\"Command\",\"Position\""};

// The header with line nSkip (1-based) left out.
std::string HeaderWithout(std::size_t nSkip) {
    std::string strText;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i + 1 != nSkip) {
            strText += LINES[i] + "\r\n";
        }
    }
    return strText;
}

// The header with lines nSwap and nSwap + 1 (1-based) swapped.
std::string HeaderSwapped(std::size_t nSwap) {
    std::vector<std::string> lines(std::begin(LINES), std::end(LINES));
    std::swap(lines[nSwap - 1], lines[nSwap]);
    std::string strText;
    for (const std::string& strLine : lines) {
        strText += strLine + "\r\n";
    }
    return strText;
}

TEST(SignatureReaderTest, RefusesBadFilesNamingTheLine) {
    const std::vector<SBadCase> cases = {
        {"empty", "", 0, "empty"},
        {"not a signature", "hello\r\n", 1, "expected the title"},
        {"title only", "Pelto 7200 step signature\r\n", 2, "before the header is complete"},
        {"title missing", HeaderWithout(1) + STEP_ROWS, 1, "belongs on line 2"},
        {"date missing", HeaderWithout(3) + STEP_ROWS, 3, "belongs on line 4"},
        {"maker missing", HeaderWithout(5) + STEP_ROWS, 5, "belongs on line 6"},
        {"columns missing", HeaderWithout(6) + STEP_ROWS, 6, "expected the column titles"},
        {"date and version swapped", HeaderSwapped(2), 2, "belongs on line 3"},
        {"no such date", "Pelto 7200 step signature\r\n1.0\r\n13/05/99\r\n", 3, "mm/dd/yy"},
        {"unknown column", HeaderWithout(6) + "\"Time\",\"Command\",\"Travel\"\r\n", 6,
         "column titles"},
        {"pressure row in a step file", STEP_HEADER + "0.00,0.000,0.200,3.000,0.000\r\n", 7,
         "expected 3 fields"},
        {"step row in a pressure file", RAMP_HEADER + "0.00,0.000,0.200\r\n", 7,
         "expected 5 fields"},
        {"bad number", STEP_HEADER + "0.00,0.000,0.2x0\r\n", 7, "position field \"0.2x0\""},
        {"empty field", STEP_HEADER + "0.00,,0.200\r\n", 7, "command field is empty"},
        {"not finite", STEP_HEADER + "0.00,nan,0.200\r\n", 7, "not a finite number"},
        {"blank in a number", STEP_HEADER + "0.00, 1.000,0.200\r\n", 7, "is not a number"},
        {"empty line between rows", STEP_HEADER + "0.00,0.000,0.200\r\n\r\n0.05,1.0,1.0\r\n", 8,
         "empty line"},
        {"first time not zero", STEP_HEADER + "0.05,0.000,0.200\r\n", 7, "missing at the start"},
        {"time runs back", STEP_HEADER + "0.00,0,0\r\n0.10,0,0\r\n0.05,0,0\r\n", 9, "comes before"},
        {"a row missing", STEP_HEADER + "0.00,0,0\r\n0.10,0,0\r\n0.20,0,0\r\n0.40,0,0\r\n", 10,
         "rows are missing"},
        {"a row twice", STEP_HEADER + "0.00,0,0\r\n0.10,0,0\r\n0.10,0,0\r\n0.20,0,0\r\n", 9,
         "an extra row"},
    };
    for (const SBadCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CSignatureReader reader;
        EXPECT_FALSE(reader.Parse(c.strFile));
        EXPECT_EQ(reader.Error().nLine, c.nLine) << reader.Error().Text();
        EXPECT_NE(reader.Error().strText.find(c.pszSays), std::string::npos)
            << reader.Error().Text();
        EXPECT_TRUE(reader.Signature().rows.empty());
    }
}

TEST(SignatureReaderTest, RefusesMoreRowsThanADeviceHolds) {
    std::string strFile = STEP_HEADER;
    char szRow[64];
    for (int i = 0; i <= 65535; ++i) {
        std::snprintf(szRow, sizeof szRow, "%.2f,1.000,1.000\r\n", 0.1f * static_cast<float>(i));
        strFile += szRow;
    }
    CSignatureReader reader;
    EXPECT_FALSE(reader.Parse(strFile));
    EXPECT_EQ(reader.Error().nLine, 6u + 65536u);
    EXPECT_NE(reader.Error().strText.find("extra rows"), std::string::npos);
}

}  // namespace
