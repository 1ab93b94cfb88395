// The Upload command: copies the chosen device's signature into the chosen file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fieldbus/CFieldbusSession.h"
#include "platform/CClock.h"
#include "upload/CUploadObserver.h"
#include "upload/CUploadWindow.h"
#include "upload/SUploadRequest.h"
#include "upload/SUploadResult.h"

class CSignatureFile;

class CUploadCommand {
public:
    // The clock gives the file header its date.
    CUploadCommand(CFieldbusSession& session, CUploadWindow& window, const CClock& clock);

    // The observer follows every later run; it must outlive them.
    void AddObserver(CUploadObserver& observer);

    // One whole run, from the wait cursor to "Upload Complete." or the first stop.
    SUploadResult Run(const SUploadRequest& request);

    // The tag is the text before the first " ["; a line without one gives an empty tag.
    static std::string DeviceTag(const std::string& strDeviceLine);
    // The tag of the chosen line's own device record; the cut above only for a line that no
    // record of the session gives.
    static std::string ChosenTag(const CFieldbusSession& session, const SUploadRequest& request);

private:
    struct SSignatureParams;

    void Upload(const SUploadRequest& request);
    bool OpenDevice(const SUploadRequest& request);
    bool FindParameters(SSignatureParams& params);
    bool ConfirmSignature(SSignatureParams& params);
    void WriteSignature(SSignatureParams& params, const SUploadRequest& request);
    bool CopySamples(SSignatureParams& params, CSignatureFile& file, const std::string& strFile);
    void ReportWriteError(const CSignatureFile& file, const std::string& strFile);
    void CheckSampleTime(float fSampleTime, int nCount);
    void CheckSample(int nIndex, int nCount, const SSignatureSample& sample, bool bPressure);
    void WarnNotFinite();
    bool Stop(EUploadEnd eEnd);

    static std::string SummaryQuestion(std::uint8_t nFlags, std::uint16_t nCount,
                                       float fSampleTime);

    CFieldbusSession& m_session;
    CUploadWindow& m_window;
    const CClock& m_clock;
    std::vector<CUploadObserver*> m_observers;
    bool m_bTestMode = false;
    int m_nNotFiniteSamples = 0;
    SUploadResult m_result;
};
