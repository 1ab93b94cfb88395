#include "ModelUpload.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "UploadTestSupport.h"
#include "fieldbus/CFieldbusSession.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"
#include "upload/CUploadObserver.h"
#include "upload/SignatureFlags.h"

namespace {

// Answers OK to every question; anything else shown is a failure of the set-up.
class COkWindow : public CUploadWindow {
public:
    void MessageBox(const std::string& strText) override { ADD_FAILURE() << strText; }
    bool AskOkCancel(const std::string&) override { return true; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

class CSampleRecorder : public CUploadObserver {
public:
    void OnRow(const SSignatureRow& row) override { m_samples.push_back(row.sample); }
    std::vector<SSignatureSample> m_samples;
};

std::string BusJson(const std::string& strModelJson, double fSampleTimeS, unsigned nFlags) {
    char szSampleTime[32];
    std::snprintf(szSampleTime, sizeof szSampleTime, "%.9g", fSampleTimeS);
    return R"({"interfaces": [{"name": "H1", "devices": [{"id": "MODEL-1", "tag": "MV-1",
        "node": 20, "vfds": [{"tag": "FBAP VFD", "blocks": [{"tag": "SIG_MV1",
        "kind": "0x00020000", "signature": {"flags": )" +
           std::to_string(nFlags) + R"(, "sampleTime": )" + szSampleTime + R"(, "model": )" +
           strModelJson + "}}]}]}]}]}";
}

}  // namespace

SModelSignature UploadModel(const std::string& strModelJson, double fSampleTimeS, bool bRamp,
                            bool bPressure, const std::string& strName, const CClock& clock) {
    const unsigned nFlags =
        SIGFLAG_COMPLETE | (bRamp ? SIGFLAG_RAMP : 0) | (bPressure ? SIGFLAG_PRESSURE : 0);
    SModelSignature signature;
    signature.strFile = FreshPath(strName);
    EXPECT_EQ(nifsimLoadBus(BusJson(strModelJson, fSampleTimeS, nFlags).c_str()), 0);
    nifsimSetLatencyUs(0);
    COkWindow window;
    CFieldbusSession session(window);
    EXPECT_EQ(session.ConnectAfresh(), 0);
    SUploadRequest request;
    request.deviceLine = DeviceLineOf(session, "MV-1");
    request.strFile = signature.strFile;
    CSampleRecorder recorder;
    CUploadCommand command(session, window, clock);
    command.AddObserver(recorder);
    EXPECT_EQ(command.Run(request).eEnd, EUploadEnd::Complete);
    signature.samples = std::move(recorder.m_samples);
    return signature;
}
