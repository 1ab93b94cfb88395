#include "upload/CUploadCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fieldbus/BlockKinds.h"
#include "fieldbus/CByteParam.h"
#include "fieldbus/CFloatParam.h"
#include "fieldbus/CRecordParam.h"
#include "fieldbus/CWordParam.h"
#include "fieldbus/FieldText.h"
#include "platform/CWaitCursor.h"
#include "upload/CSignatureFile.h"
#include "upload/CTestMode.h"
#include "upload/CTextFormat.h"
#include "upload/SignatureFlags.h"

// Members are built in this order; SIG_FLAGS resolves itself as the last of them.
struct CUploadCommand::SSignatureParams {
    CWordParam index;
    CWordParam counter;
    CFloatParam sampleTime;
    CRecordParam data;
    CByteParam flags{BLOCK_KIND_SIGNATURE, "SIG_FLAGS"};
};

CUploadCommand::CUploadCommand(CFieldbusSession& session, CUploadWindow& window,
                               const CClock& clock)
    : m_session(session), m_window(window), m_clock(clock) {}

void CUploadCommand::AddObserver(CUploadObserver& observer) {
    m_observers.push_back(&observer);
}

SUploadResult CUploadCommand::Run(const SUploadRequest& request) {
    m_result = SUploadResult{};
    Upload(request);
    for (CUploadObserver* pObserver : m_observers) {
        pObserver->OnEnd(m_result);
    }
    return m_result;
}

void CUploadCommand::Upload(const SUploadRequest& request) {
    CWaitCursor waitCursor(m_window);
    m_bTestMode = false;
    if (!request.deviceLine) {
        m_window.MessageBox("Error: You must select a device.");
        Stop(EUploadEnd::NoDevice);
        return;
    }
    if (request.strFile.empty()) {
        m_window.MessageBox("Error: You must enter a file name.");
        Stop(EUploadEnd::NoFileName);
        return;
    }
    if (!OpenDevice(request)) {
        return;
    }
    m_window.SetStatusText("Defining Parameters ...");
    g_pSession = &m_session;
    SSignatureParams params;
    if (!FindParameters(params) || !ConfirmSignature(params)) {
        return;
    }
    WriteSignature(params, request);
}

bool CUploadCommand::OpenDevice(const SUploadRequest& request) {
    m_session.SetDeviceTag(ChosenTag(m_session, request));
    m_window.SetStatusText("Opening VFD ...");
    m_window.ShowStatus(true);
    if (m_session.OpenDevice() != 0) {
        m_window.MessageBox("Error: Can't open VFD.");
        m_window.ShowStatus(false);
        return Stop(EUploadEnd::CantOpenVfd);
    }
    return true;
}

// False when the user declines test mode.
bool CUploadCommand::FindParameters(SSignatureParams& params) {
    if (params.flags.m_strName.empty()) {
        // The search's last call failed, rather than finding no signature block.
        const bool bSearchFault = m_session.Status() != 0;
        m_result.bBlockListFull = m_session.Blocks().size() >= CFieldbusSession::BLOCK_CAPACITY;
        if (!m_window.Ask(EUploadQuestion::TestMode,
                          "Can't find SIG_FLAGS.  Do you want to run in test mode?")) {
            m_result.bSearchFault = bSearchFault;
            return Stop(EUploadEnd::TestModeDeclined);
        }
        m_bTestMode = true;
        m_result.bTestMode = true;
        CTestMode::Map(params.flags, params.counter, params.index, params.data, params.sampleTime);
        CTestMode::Seed(params.counter, params.flags, params.sampleTime);
        return true;
    }
    params.counter.Resolve(BLOCK_KIND_SIGNATURE, "SIG_COUNTER");
    params.index.Resolve(BLOCK_KIND_SIGNATURE, "SIG_INDEX");
    params.data.Resolve(BLOCK_KIND_SIGNATURE, "SIG_DATA");
    params.sampleTime.Resolve(BLOCK_KIND_SIGNATURE, "SAMPLE_TIME");
    return true;
}

// Reads what the device holds and asks the user to go on.
bool CUploadCommand::ConfirmSignature(SSignatureParams& params) {
    if (params.flags.Read() != 0) {
        m_window.MessageBox("Error reading SIG_FLAGS. Upload will abort.");
        return Stop(EUploadEnd::ReadFailed);
    }
    if ((params.flags.m_value & SIGFLAG_COMPLETE) == 0 &&
        !m_window.Ask(EUploadQuestion::Incomplete, "Signature not complete.  Continue anyway?")) {
        return Stop(EUploadEnd::IncompleteDeclined);
    }
    if (params.counter.Read() != 0) {
        m_window.MessageBox("Error reading SIG_COUNTER. Upload will abort.");
        return Stop(EUploadEnd::ReadFailed);
    }
    m_result.nCount = params.counter.m_value;
    if (params.sampleTime.Read() != 0) {
        m_window.MessageBox("Error reading SAMPLE_TIME. Upload will abort.");
        return Stop(EUploadEnd::ReadFailed);
    }
    if (!m_window.Ask(EUploadQuestion::Summary,
                      SummaryQuestion(params.flags.m_value, params.counter.m_value,
                                      params.sampleTime.m_value))) {
        return Stop(EUploadEnd::SummaryDeclined);
    }
    return true;
}

void CUploadCommand::WriteSignature(SSignatureParams& params, const SUploadRequest& request) {
    CSignatureFile file;
    const bool bCreated = file.Create(request.strFile, request.eCreation);
    m_result.strFile = file.Path();
    if (!bCreated) {
        m_result.strFileError = file.ErrorText();
        m_result.bFileLocked = file.Locked();
        m_window.MessageBox("Can't open file for writing");
        m_window.ShowStatus(false);
        Stop(EUploadEnd::CantCreateFile);
        return;
    }
    const std::string& strFile = file.Path();
    bool bComplete = file.WriteHeader(params.flags.m_value, m_clock.Today());
    if (bComplete) {
        const SSignatureStart start{params.flags.m_value, params.counter.m_value,
                                    params.sampleTime.m_value, m_bTestMode, strFile};
        for (CUploadObserver* pObserver : m_observers) {
            pObserver->OnSignatureStart(start);
        }
        m_window.ShowProgress(true);
        m_window.SetProgressRange(params.counter.m_value);
        m_nNotFiniteSamples = 0;
        CheckSampleTime(params.sampleTime.m_value, params.counter.m_value);
        bComplete = CopySamples(params, file, strFile);
    } else {
        ReportWriteError(file, strFile);
        Stop(EUploadEnd::WriteFailed);
    }
    // A failure found only when closing still means the file is not whole.
    if (!file.Close() && bComplete) {
        m_result.bFileLost = file.Lost();
        ReportWriteError(file, strFile);
        bComplete = Stop(EUploadEnd::WriteFailed);
    }
    if (bComplete) {
        WarnNotFinite();
    }
    m_window.SetStatusText(bComplete ? "Upload Complete." : "Upload aborted.");
    m_window.ShowProgress(false);
}

// False when a sample could not be read or its row not written, or the front end stopped.
bool CUploadCommand::CopySamples(SSignatureParams& params, CSignatureFile& file,
                                 const std::string& strFile) {
    const int nCount = params.counter.m_value;
    for (int i = 0; i < nCount; ++i) {
        if (m_window.StopRequested()) {
            return Stop(EUploadEnd::Stopped);
        }
        m_window.SetStatusText("Uploading (" + CTextFormat::Decimal(i) + " of " +
                               CTextFormat::Decimal(nCount) + ") ...");
        m_window.SetProgressPos(i);
        params.index.m_value = static_cast<std::uint16_t>(i);
        if (params.index.Write() != 0) {
            m_window.MessageBox("Error writing SIG_INDEX. Upload will abort.");
            return Stop(EUploadEnd::SampleFailed);
        }
        if (params.data.Read() != 0) {
            m_window.MessageBox("Error reading SIG_DATA. Upload will abort.");
            return Stop(EUploadEnd::SampleFailed);
        }
        SSignatureSample sample = SSignatureSample::FromRecord(params.data.m_value);
        file.BeginRow(params.sampleTime.m_value, i);
        if (m_bTestMode) {
            CTestMode::Replace(i, sample);
        }
        if (!file.EndRow(sample)) {
            ReportWriteError(file, strFile);
            return Stop(EUploadEnd::WriteFailed);
        }
        m_result.nRows = i + 1;
        CheckSample(i, nCount, sample, (params.flags.m_value & SIGFLAG_PRESSURE) != 0);
        const SSignatureRow row{i, file.RowTime(), sample, file.RowText()};
        for (CUploadObserver* pObserver : m_observers) {
            pObserver->OnRow(row);
        }
    }
    return true;
}

void CUploadCommand::ReportWriteError(const CSignatureFile& file, const std::string& strFile) {
    m_result.strFileError = file.ErrorText();
    m_window.MessageBox("Error writing " + strFile + ": " + file.ErrorText() +
                        ". Upload will abort.");
}

// The device's values go into the file as it gave them; these note the first that is not a
// number the analysis can use, so the upload is not called complete without a word.
// The file writes each row's time in hundredths of a second: a fast device's rows may share a
// time, and the reader works the sample time out from the span, but when the whole signature
// spans less than half a hundredth every time reads 0.00 and the file holds no time at all.
void CUploadCommand::CheckSampleTime(float fSampleTime, int nCount) {
    constexpr double LEAST_SPAN_S = 0.005;
    if (!(std::isfinite(fSampleTime) && fSampleTime > 0.0f)) {
        m_result.strNotFinite =
            "SAMPLE_TIME is " + CTextFormat::Fixed(fSampleTime, 3) + ", not a time above 0";
    } else if (nCount > 1 && static_cast<double>(fSampleTime) * (nCount - 1) < LEAST_SPAN_S) {
        m_result.strNotFinite = "SAMPLE_TIME is " + CTextFormat::Fixed(fSampleTime, 3) + ": its " +
                                CTextFormat::Decimal(nCount) +
                                " samples span less than the hundredths the file's times show";
    }
}

void CUploadCommand::CheckSample(int nIndex, int nCount, const SSignatureSample& sample,
                                 bool bPressure) {
    const struct {
        const char* pszName;
        float fValue;
    } values[] = {{"Command", sample.fCommand},
                  {"Position", sample.fPosition},
                  {"Top pressure", sample.fTopPressure},
                  {"Bottom pressure", sample.fBottomPressure}};
    for (std::size_t i = 0; i < (bPressure ? 4u : 2u); ++i) {
        if (std::isfinite(values[i].fValue)) {
            continue;
        }
        if (++m_nNotFiniteSamples == 1 && m_result.strNotFinite.empty()) {
            m_result.strNotFinite = "sample " + CTextFormat::Decimal(nIndex + 1) + " of " +
                                    CTextFormat::Decimal(nCount) + " has " + values[i].pszName +
                                    " " + CTextFormat::Fixed(values[i].fValue, 3);
        }
        return;
    }
}

void CUploadCommand::WarnNotFinite() {
    if (m_result.strNotFinite.empty()) {
        return;
    }
    const int nMore = m_result.strNotFinite.rfind("sample ", 0) == 0 ? m_nNotFiniteSamples - 1
                                                                     : m_nNotFiniteSamples;
    if (nMore > 0) {
        m_result.strNotFinite += ", and " + CTextFormat::Decimal(nMore) +
                                 (nMore == 1 ? " more sample has" : " more samples have") +
                                 " a value that is not a finite number";
    }
    m_window.MessageBox("Warning: " + m_result.strNotFinite +
                        ". The file holds the values as the device gave them.");
}

// Records how the run ended; false, so a step can stop with it.
bool CUploadCommand::Stop(EUploadEnd eEnd) {
    m_result.eEnd = eEnd;
    return false;
}

std::string CUploadCommand::DeviceTag(const std::string& strDeviceLine) {
    const std::string::size_type nEnd = strDeviceLine.find(" [");
    return nEnd == std::string::npos ? std::string() : strDeviceLine.substr(0, nEnd);
}

// A tag may hold " [" itself, so the line's text cannot say where the tag ends; the record can.
std::string CUploadCommand::ChosenTag(const CFieldbusSession& session,
                                      const SUploadRequest& request) {
    const std::string& strLine = *request.deviceLine;
    const std::vector<DeviceRecord> devices = session.Devices();
    const int nDevices = static_cast<int>(devices.size());
    const auto recordTag = [&](int i) { return FieldText(devices[i].deviceTag, DEVICE_TAG_SIZE); };
    const auto givesLine = [&](int i) {
        return CFieldbusSession::DeviceLine(devices[i]) == strLine;
    };
    if (request.nDeviceIndex >= 0 && request.nDeviceIndex < nDevices &&
        givesLine(request.nDeviceIndex)) {
        return recordTag(request.nDeviceIndex);
    }
    for (int i = 0; i < nDevices; ++i) {
        if (givesLine(i)) {
            return recordTag(i);
        }
    }
    return DeviceTag(strLine);
}

std::string CUploadCommand::SummaryQuestion(std::uint8_t nFlags, std::uint16_t nCount,
                                            float fSampleTime) {
    const std::string strType = (nFlags & SIGFLAG_RAMP) != 0 ? "Ramp" : "Step";
    const std::string strPressure = (nFlags & SIGFLAG_PRESSURE) != 0 ? "Yes" : "No ";
    return "The signature was taken with the following parameters:\n\tType = " +
           CTextFormat::PadLeft(strType, 4) + "\n\tSIG_COUNTER = " + CTextFormat::Decimal(nCount) +
           "\n\tSAMPLE_TIME = " + CTextFormat::Fixed(fSampleTime, 3) +
           "\n\tPressure = " + CTextFormat::PadLeft(strPressure, 3) +
           "\n\nDo you want to upload now?";
}
