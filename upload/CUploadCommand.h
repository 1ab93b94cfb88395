// The Upload command: copies the selected device's signature into the chosen file.
#pragma once

#include <cstdint>
#include <string>

#include "fieldbus/CFieldbusSession.h"
#include "upload/CUploadWindow.h"

class CSignatureFile;

class CUploadCommand {
public:
    CUploadCommand(CFieldbusSession& session, CUploadWindow& window);
    // One whole run, from the wait cursor to "Upload Complete." or the first stop.
    void Run();

private:
    struct SSignatureParams;

    bool OpenDevice(const std::string& strDeviceLine);
    bool FindParameters(SSignatureParams& params);
    bool ConfirmSignature(SSignatureParams& params);
    void WriteSignature(SSignatureParams& params, const std::string& strFile);
    bool CopySamples(SSignatureParams& params, CSignatureFile& file, const std::string& strFile);
    void ReportWriteError(const CSignatureFile& file, const std::string& strFile);

    static std::string DeviceTag(const std::string& strDeviceLine);
    static std::string SummaryQuestion(std::uint8_t nFlags, std::uint16_t nCount,
                                       float fSampleTime);

    CFieldbusSession& m_session;
    CUploadWindow& m_window;
    bool m_bTestMode = false;
};
