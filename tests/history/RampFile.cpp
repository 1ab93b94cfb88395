#include "RampFile.h"

#include <charconv>
#include <cmath>

namespace {

void AppendFixed(std::string& strOut, double fValue, int nDecimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::fixed, nDecimals);
    strOut.append(buffer, result.ptr);
}

}  // namespace

std::string RampFileBytes(const SRampFile& ramp) {
    std::string strFile =
        "Pelto 7200 ramp signature\r\n1.0\r\n" + ramp.strDate +
        "\r\n0.0\r\nKestrio\r\n"
        "\"Time\",\"Command\",\"Position\",\"Top pressure\",\"Bottom pressure\"\r\n";
    strFile.reserve(strFile.size() + 40 * ramp.nSamples);
    unsigned nState = ramp.nSeed * 2654435761u + 1;
    auto noise = [&nState](double fSize) {
        nState = nState * 1664525u + 1013904223u;
        return fSize * ((nState >> 8) / 16777216.0 - 0.5);
    };
    const int nHalf = ramp.nSamples / 2;
    for (int i = 0; i < ramp.nSamples; ++i) {
        const bool bOpening = i < nHalf;
        const double fCommand = bOpening
                                    ? 100.0 * i / (nHalf - 1)
                                    : 100.0 * (ramp.nSamples - 1 - i) / (ramp.nSamples - nHalf - 1);
        const double fTravel = fCommand + noise(0.05);
        const double fSpring = ramp.fLowPsi + (ramp.fHighPsi - ramp.fLowPsi) * fTravel / 100;
        const double fTop =
            fSpring + (bOpening ? ramp.fFrictionPsi : -ramp.fFrictionPsi) + noise(0.02);
        AppendFixed(strFile, 0.1 * i, 2);
        strFile += ',';
        AppendFixed(strFile, fCommand, 3);
        strFile += ',';
        AppendFixed(strFile, fTravel, 3);
        strFile += ',';
        AppendFixed(strFile, fTop, 3);
        strFile += ',';
        AppendFixed(strFile, noise(0.01), 3);
        strFile += "\r\n";
    }
    return strFile;
}
