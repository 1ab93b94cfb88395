// Signatures made by the stand-in's actuator model, uploaded through the Upload command into a
// file, as a technician would get them.
#pragma once

#include <string>
#include <vector>

#include "platform/CSystemClock.h"
#include "upload/SSignatureSample.h"

struct SModelSignature {
    std::string strFile;
    std::vector<SSignatureSample> samples;  // as the device gave them, before formatting
};

// Loads a one-device bus whose signature the model makes from the model's JSON object and
// uploads it into a fresh file named strName, dated by the clock.
SModelSignature UploadModel(const std::string& strModelJson, double fSampleTimeS, bool bRamp,
                            bool bPressure, const std::string& strName,
                            const CClock& clock = CSystemClock::Instance());
