// libFuzzer target: arbitrary library answers fed through the stand-in's overrides into
// Refresh, the device list, OpenDevice, Resolve and a short upload.
//
// The input is read front to back; a value past the end reads as zero.
//   byte      number of answers to arm (0-15), then per answer:
//     byte    what it answers: 0 interface list, 1 device list, 2 VFD list, 3 block list,
//             4 the next object read
//     byte    status (0 success, else that value)
//     list:   word count (any value), word length, that many record bytes
//     read:   byte length, that many value bytes
//   byte      device line to select (0xFF: none; else modulo the lines listed)
//   byte      0: an empty file name; else a file in the temporary folder
//   rest      one byte per question, OK when its low bit is set (Cancel once used up)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CSystemClock.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"
#include "upload/CUploadWindow.h"

namespace {

// A signature device and one for test mode; no latency.
const char g_szBus[] = R"json({
  "interfaces": [{"name": "H1 Port 0", "devices": [
    {"id": "FUZZ-SIG", "tag": "PV-1", "node": 16, "vfds": [{"tag": "FBAP VFD", "blocks": [
      {"tag": "TB_1", "kind": "0x800202B0", "parameters": [{"name": "ALERT_KEY", "type": "u8"}]},
      {"tag": "SIG_1", "kind": "0x00020000", "signature": {"flags": "0x0E", "sampleTime": 0.1,
        "samples": [[0, 0, 100, 100], [10, 9.5, 101, 99], [20, 19.5, 102, 98]]}}]}]},
    {"id": "FUZZ-TEST", "tag": "PV-T", "node": 17, "vfds": [{"tag": "FBAP VFD", "blocks": [
      {"tag": "TB_T", "kind": "0x800202B0", "parameters": [
        {"name": "ALERT_KEY", "type": "u8", "value": 7},
        {"name": "STRATEGY", "type": "u16"},
        {"name": "TAG_DESC", "type": "text", "size": 32, "value": "Valve transducer"}]},
      {"tag": "PID_T", "kind": "0x800201D0", "parameters": [
        {"name": "STRATEGY", "type": "u16", "value": 4},
        {"name": "HI_LIM", "type": "float", "value": 250.0}]}]}]}]}]
})json";

// Longer signatures are declined at the summary question, so one run stays short.
constexpr int MAX_SAMPLES = 100;

const char* const LIST_ENTRIES[] = {"nifGetInterfaceList", "nifGetDeviceList", "nifGetVFDList",
                                    "nifGetBlockList"};

class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    std::uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    std::uint16_t Word() {
        const std::uint16_t nHigh = Byte();
        return static_cast<std::uint16_t>(nHigh << 8 | Byte());
    }
    std::vector<std::uint8_t> Bytes(std::size_t nLength) {
        const std::size_t nTaken = std::min(nLength, m_nSize - m_nPos);
        std::vector<std::uint8_t> bytes(m_pData + m_nPos, m_pData + m_nPos + nTaken);
        m_nPos += nTaken;
        return bytes;
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
};

class CFuzzWindow : public CUploadWindow, public CDeviceListTarget {
public:
    CFuzzWindow(CFuzzInput& input, std::string strFile)
        : m_input(input), m_strFile(std::move(strFile)) {}

    void InsertLine(int nPosition, const std::string& strLine) override {
        if (nPosition < 0 || nPosition > static_cast<int>(m_lines.size())) {
            std::abort();  // lines go in at the positions 0, 1, 2 ...
        }
        m_lines.insert(m_lines.begin() + nPosition, strLine);
    }
    void MessageBox(const std::string&) override {}
    bool AskOkCancel(const std::string& strText) override {
        const bool bOk = (m_input.Byte() & 1) != 0;
        return bOk && SummaryCount(strText) <= MAX_SAMPLES;
    }
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }
    void ShowProgress(bool bShow) override { m_bProgressVisible = bShow; }
    void SetProgressRange(int nMax) override {
        if (nMax < 0 || nMax > 0xFFFF) {
            std::abort();
        }
    }

    // The request with the chosen line, as the dialog would make it.
    SUploadRequest Request(std::uint8_t nChoice) const {
        SUploadRequest request{std::nullopt, m_strFile};
        if (nChoice != 0xFF && !m_lines.empty()) {
            request.deviceLine = m_lines[nChoice % m_lines.size()];
        }
        return request;
    }

    std::vector<std::string> m_lines;
    int m_nWaitDepth = 0;
    bool m_bProgressVisible = false;

private:
    // The sample count a summary question names; 0 for other questions.
    static long SummaryCount(const std::string& strText) {
        static const std::string s_key = "SIG_COUNTER = ";
        const std::string::size_type nAt = strText.find(s_key);
        return nAt == std::string::npos
                   ? 0
                   : std::strtol(strText.c_str() + nAt + s_key.size(), nullptr, 10);
    }

    CFuzzInput& m_input;
    std::string m_strFile;
};

void ArmAnswers(CFuzzInput& input) {
    const int nAnswers = input.Byte() % 16;
    for (int i = 0; i < nAnswers; ++i) {
        const int nWhat = input.Byte() % 5;
        const NifStatus nStatus = input.Byte();
        if (nWhat == 4) {
            const std::vector<std::uint8_t> bytes = input.Bytes(input.Byte());
            nifsimOverrideRead(nullptr, nStatus, bytes.data(), bytes.size());
            continue;
        }
        const NifCount nCount = input.Word();
        const std::vector<std::uint8_t> bytes = input.Bytes(input.Word());
        nifsimOverrideList(LIST_ENTRIES[nWhat], nStatus, nCount, bytes.data(), bytes.size());
    }
}

// A file the upload left must be the header and whole CRLF rows.
void CheckFile(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        return;
    }
    const std::string strBytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (strBytes.rfind("Pelto 7200 ", 0) != 0 || strBytes.size() < 2 ||
        strBytes.compare(strBytes.size() - 2, 2, "\r\n") != 0) {
        std::abort();
    }
}

void CloseAll(CFieldbusSession& session) {
    session.CloseForRefresh();
}

const std::string& FilePath() {
    static const std::string s_strPath = (std::filesystem::temp_directory_path() /
                                          ("nemra-fuzz-" + std::to_string(::getpid()) + ".sig"))
                                             .string();
    return s_strPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nifsimLoadBus(g_szBus) != 0) {
        std::abort();
    }
    std::remove(FilePath().c_str());
    CFuzzInput input(pData, nSize);
    ArmAnswers(input);
    const std::uint8_t nChoice = input.Byte();
    CFuzzWindow window(input, input.Byte() != 0 ? FilePath() : std::string());

    auto pSession = std::make_unique<CFieldbusSession>(window);
    pSession->ConnectAfresh();
    pSession->FillDeviceList(window);
    CUploadCommand(*pSession, window, CSystemClock::Instance()).Run(window.Request(nChoice));
    if (window.m_nWaitDepth != 0 || window.m_bProgressVisible) {
        std::abort();
    }
    CheckFile(FilePath());

    CloseAll(*pSession);
    pSession.reset();
    nifsimClearFaults();
    if (nifsimOpenDescriptors() != 0) {
        std::abort();  // every descriptor goes with the dialog's closes and the session
    }
    return 0;
}
