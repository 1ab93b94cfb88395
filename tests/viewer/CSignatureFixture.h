// Signature files for the viewer's tests and benchmark, written by the upload's own file writer
// from a simple valve: a ramp whose strokes lie a friction band apart about a spring line, or a
// step answered after a dead time with a first-order lag.
#pragma once

#include <string>

struct SFixturePlan {
    bool bRamp = true;
    bool bPressure = true;
    int nSamples = 400;
    float fSampleTimeS = 0.1f;
    double fSpringLowPsi = 3;
    double fSpringHighPsi = 15;
    double fFrictionPsi = 0.6;
    double fDeadTimeS = 0.1;  // step only
    double fLagS = 0.3;       // step only
    // Step only: that many command changes, between 40 and 45 % by turns, in place of the
    // usual seven levels.
    int nChanges = 0;
    int nYear = 2026;  // the header's date
    int nMonth = 12;
    int nDay = 18;
};

class CSignatureFixture {
public:
    // False when the file cannot be written.
    static bool Write(const std::string& strPath, const SFixturePlan& plan);
    // A file of any content, for the reader's refusals.
    static bool WriteText(const std::string& strPath, const std::string& strText);

private:
    static double RampCommand(int nIndex, int nSamples);
    static double StepCommand(int nIndex, int nSamples, int nChanges);
};
