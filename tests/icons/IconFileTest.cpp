// The committed Windows icon is what the converter makes of the Qt shell's XPM drawings.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/xpm2ico/CIconFromXpm.h"

namespace {

std::string FileBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    EXPECT_TRUE(in) << strPath;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned Byte(const std::string& strBytes, std::size_t nAt) {
    return static_cast<unsigned char>(strBytes.at(nAt));
}

std::uint32_t Le32(const std::string& strBytes, std::size_t nAt) {
    return Byte(strBytes, nAt) | Byte(strBytes, nAt + 1) << 8 | Byte(strBytes, nAt + 2) << 16 |
           static_cast<std::uint32_t>(Byte(strBytes, nAt + 3)) << 24;
}

std::string Converted() {
    std::string strIcon;
    std::string strError;
    EXPECT_TRUE(CIconFromXpm::Convert(
        {FileBytes(NEMRA_RES_DIR "/nemra-32.xpm"), FileBytes(NEMRA_RES_DIR "/nemra-16.xpm")},
        &strIcon, &strError))
        << strError;
    return strIcon;
}

TEST(CIconFileTest, CommittedIconIsTheConvertedDrawings) {
    EXPECT_EQ(FileBytes(NEMRA_RES_DIR "/nemra.ico"), Converted())
        << "run xpm2ico shell/res/nemra.ico shell/res/nemra-32.xpm shell/res/nemra-16.xpm";
}

// Two 16-colour images, 32 x 32 then 16 x 16; in the large one the top left corner is clear,
// the top of the valve stem, 14 pixels in, is black and the pixel below its right neighbour
// silver.
TEST(CIconFileTest, ImagesAreSixteenColoursWithTheDrawingsPixels) {
    const std::string strIcon = Converted();
    ASSERT_EQ(Byte(strIcon, 4), 2u);
    EXPECT_EQ(Byte(strIcon, 6), 32u);
    EXPECT_EQ(Byte(strIcon, 8), 16u);
    EXPECT_EQ(Byte(strIcon, 22), 16u);
    EXPECT_EQ(Byte(strIcon, 24), 16u);
    const std::size_t nImage = Le32(strIcon, 18);
    EXPECT_EQ(Le32(strIcon, nImage + 8), 64u);  // colour rows and mask rows
    EXPECT_EQ(Byte(strIcon, nImage + 14), 4u);  // bits per pixel
    const std::size_t nColours = nImage + 40 + 16 * 4;
    const std::size_t nMask = nColours + 16 * 32;
    const std::size_t nTopColours = nColours + 31 * 16;  // rows run bottom up
    const std::size_t nTopMask = nMask + 31 * 4;
    EXPECT_EQ(Byte(strIcon, nTopMask) & 0x80, 0x80u);             // pixel (0, 0) clear
    EXPECT_EQ(Byte(strIcon, nTopMask + 1) & 0x02, 0u);            // pixel (14, 0) drawn
    EXPECT_EQ(Byte(strIcon, nTopColours + 7) >> 4, 0u);           // and black
    EXPECT_EQ(Byte(strIcon, nColours + 30 * 16 + 7) & 0x0F, 7u);  // (15, 1) silver
}

TEST(CIconFileTest, ColourOutsideThePaletteIsRefused) {
    std::string strIcon;
    std::string strError;
    EXPECT_FALSE(CIconFromXpm::Convert({"\"1 1 1 1\",\"x c #123456\",\"x\""}, &strIcon, &strError));
    EXPECT_NE(strError.find("#123456"), std::string::npos) << strError;
}

}  // namespace
