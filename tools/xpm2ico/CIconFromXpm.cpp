#include "tools/xpm2ico/CIconFromXpm.h"

#include <array>
#include <cstdint>
#include <map>
#include <sstream>

namespace {

// The 16 colours of the standard Windows palette, in palette order.
constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr int TRANSPARENT_PIXEL = -1;

struct SImage {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<int> pixels;  // palette index, or TRANSPARENT_PIXEL; top row first
};

std::vector<std::string> QuotedStrings(const std::string& strText) {
    std::vector<std::string> strings;
    for (std::size_t nOpen = strText.find('"'); nOpen != std::string::npos;) {
        const std::size_t nClose = strText.find('"', nOpen + 1);
        if (nClose == std::string::npos) {
            break;
        }
        strings.push_back(strText.substr(nOpen + 1, nClose - nOpen - 1));
        nOpen = strText.find('"', nClose + 1);
    }
    return strings;
}

bool PaletteIndex(const std::string& strColour, int* pnIndex) {
    if (strColour == "None") {
        *pnIndex = TRANSPARENT_PIXEL;
        return true;
    }
    if (strColour.size() != 7 || strColour[0] != '#') {
        return false;
    }
    const std::uint32_t nRgb = std::stoul(strColour.substr(1), nullptr, 16);
    for (std::size_t i = 0; i < PALETTE.size(); ++i) {
        if (PALETTE[i] == nRgb) {
            *pnIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool ParseXpm(const std::string& strText, SImage* pImage, std::string* pstrError) {
    const std::vector<std::string> strings = QuotedStrings(strText);
    int nColours = 0;
    int nCharsPerPixel = 0;
    if (strings.empty() || !(std::istringstream(strings[0]) >> pImage->nWidth >> pImage->nHeight >>
                             nColours >> nCharsPerPixel)) {
        *pstrError = "no XPM values line";
        return false;
    }
    if (nCharsPerPixel != 1) {
        *pstrError = "only one character per pixel is supported";
        return false;
    }
    if (strings.size() < 1u + nColours + pImage->nHeight) {
        *pstrError = "fewer lines than the values line promises";
        return false;
    }
    std::map<char, int> colours;
    for (int i = 1; i <= nColours; ++i) {
        std::istringstream line(strings[i].substr(1));
        std::string strKey;
        std::string strColour;
        int nIndex = 0;
        if (strings[i].empty() || !(line >> strKey >> strColour) || strKey != "c" ||
            !PaletteIndex(strColour, &nIndex)) {
            *pstrError = "colour not in the 16-colour palette: " + strings[i];
            return false;
        }
        colours[strings[i][0]] = nIndex;
    }
    for (int y = 0; y < pImage->nHeight; ++y) {
        const std::string& strRow = strings[1 + nColours + y];
        if (static_cast<int>(strRow.size()) != pImage->nWidth) {
            *pstrError = "row " + std::to_string(y) + " is not as wide as the image";
            return false;
        }
        for (char c : strRow) {
            const auto it = colours.find(c);
            if (it == colours.end()) {
                *pstrError = std::string("undefined pixel character ") + c;
                return false;
            }
            pImage->pixels.push_back(it->second);
        }
    }
    return true;
}

void Put16(std::string& strOut, unsigned nValue) {
    strOut += static_cast<char>(nValue & 0xFF);
    strOut += static_cast<char>((nValue >> 8) & 0xFF);
}

void Put32(std::string& strOut, std::uint32_t nValue) {
    Put16(strOut, nValue & 0xFFFF);
    Put16(strOut, nValue >> 16);
}

int RowBytes(int nBits) {
    return (nBits + 31) / 32 * 4;
}

// A BITMAPINFOHEADER, the palette, the 4-bit colour rows and the 1-bit mask rows, bottom up.
std::string IconImage(const SImage& image) {
    const int nColourRow = RowBytes(image.nWidth * 4);
    const int nMaskRow = RowBytes(image.nWidth);
    std::string strOut;
    Put32(strOut, 40);
    Put32(strOut, static_cast<std::uint32_t>(image.nWidth));
    Put32(strOut, static_cast<std::uint32_t>(image.nHeight * 2));  // colour rows and mask
    Put16(strOut, 1);
    Put16(strOut, 4);
    Put32(strOut, 0);  // uncompressed
    Put32(strOut, static_cast<std::uint32_t>((nColourRow + nMaskRow) * image.nHeight));
    Put32(strOut, 0);
    Put32(strOut, 0);
    Put32(strOut, 16);
    Put32(strOut, 0);
    for (std::uint32_t nRgb : PALETTE) {
        strOut += static_cast<char>(nRgb & 0xFF);
        strOut += static_cast<char>((nRgb >> 8) & 0xFF);
        strOut += static_cast<char>((nRgb >> 16) & 0xFF);
        strOut += '\0';
    }
    for (int y = image.nHeight - 1; y >= 0; --y) {
        std::string strRow(static_cast<std::size_t>(nColourRow), '\0');
        for (int x = 0; x < image.nWidth; ++x) {
            const int nPixel = image.pixels[static_cast<std::size_t>(y * image.nWidth + x)];
            const int nIndex = nPixel == TRANSPARENT_PIXEL ? 0 : nPixel;
            strRow[static_cast<std::size_t>(x / 2)] |=
                static_cast<char>(x % 2 == 0 ? nIndex << 4 : nIndex);
        }
        strOut += strRow;
    }
    for (int y = image.nHeight - 1; y >= 0; --y) {
        std::string strRow(static_cast<std::size_t>(nMaskRow), '\0');
        for (int x = 0; x < image.nWidth; ++x) {
            if (image.pixels[static_cast<std::size_t>(y * image.nWidth + x)] == TRANSPARENT_PIXEL) {
                strRow[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        strOut += strRow;
    }
    return strOut;
}

}  // namespace

bool CIconFromXpm::Convert(const std::vector<std::string>& xpmTexts, std::string* pstrIcon,
                           std::string* pstrError) {
    std::vector<std::string> images;
    std::vector<SImage> parsed(xpmTexts.size());
    for (std::size_t i = 0; i < xpmTexts.size(); ++i) {
        if (!ParseXpm(xpmTexts[i], &parsed[i], pstrError)) {
            return false;
        }
        if (parsed[i].nWidth > 255 || parsed[i].nHeight > 255) {
            *pstrError = "an icon image is at most 255 pixels wide and high";
            return false;
        }
        images.push_back(IconImage(parsed[i]));
    }
    std::string strOut;
    Put16(strOut, 0);
    Put16(strOut, 1);  // icon
    Put16(strOut, static_cast<unsigned>(images.size()));
    std::uint32_t nOffset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        strOut += static_cast<char>(parsed[i].nWidth);
        strOut += static_cast<char>(parsed[i].nHeight);
        strOut += static_cast<char>(16);  // colours
        strOut += '\0';
        Put16(strOut, 1);  // planes
        Put16(strOut, 4);  // bits per pixel
        Put32(strOut, static_cast<std::uint32_t>(images[i].size()));
        Put32(strOut, nOffset);
        nOffset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& strImage : images) {
        strOut += strImage;
    }
    *pstrIcon = strOut;
    return true;
}
