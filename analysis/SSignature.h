// A signature file as read back: its header, its rows and what the reader noticed on the way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/SFileNote.h"

struct SFileRow {
    double fTimeS = 0;      // as written, two decimals
    double fCommand = 0;    // percent
    double fPosition = 0;   // travel, percent
    double fTopPsi = 0;     // actuator chamber; 0 when the file has no pressures
    double fBottomPsi = 0;  // spring case; 0 when the file has no pressures
};

struct SSignature {
    // The six header lines, without their line ends.
    std::string strTitle;    // "Pelto 7200 ramp signature" or "... step ..."
    std::string strVersion;  // line 2, "1.0" from the upload
    std::string strDate;     // line 3, mm/dd/yy
    std::string strLine4;    // line 4, "0.0" from the upload; kept as found
    std::string strMaker;    // line 5, "Kestrio"
    std::string strColumns;  // line 6, the column titles

    bool bRamp = false;      // a ramp; otherwise a step
    bool bPressure = false;  // rows carry top and bottom pressures

    // Time between samples, worked out from the time column; 0 with fewer than two rows.
    double fSampleTimeS = 0;
    std::vector<SFileRow> rows;

    // Things worth saying that did not stop the reading, e.g. a file cut short.
    std::vector<SFileNote> warnings;
};
