// Uploads the signature of every device of the built-in bus without a window, answering OK to
// every question: the whole upload path in one small program, for memory checkers. Exits with
// 1 when a device's upload does not end as that device should.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CSystemClock.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"
#include "upload/CUploadWindow.h"

namespace {

class CConsoleWindow : public CUploadWindow, public CDeviceListTarget {
public:
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.insert(m_lines.begin() + nPosition, strLine);
    }
    void MessageBox(const std::string& strText) override {
        std::printf("  message: %s\n", strText.c_str());
    }
    bool AskOkCancel(const std::string&) override { return true; }
    void SetStatusText(const std::string& strText) override { m_strStatus = strText; }

    std::vector<std::string> m_lines;
    std::string m_strStatus;
};

struct SDevice {
    const char* pszTag;
    const char* pszStatus;  // where the status line must end
};

// TT-410 has neither a signature block nor the blocks test mode maps onto.
const SDevice DEVICES[] = {
    {"FV-101", "Upload Complete."},        {"FV-102", "Upload Complete."},
    {"PV-205", "Upload Complete."},        {"TV-310", "Upload Complete."},
    {"TT-410", "Defining Parameters ..."},
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(folder);
    nifsimSetLatencyUs(0);

    CConsoleWindow window;
    CFieldbusSession session(window);
    if (session.ConnectAfresh() != 0) {
        return 1;
    }
    session.FillDeviceList(window);
    int nFailures = 0;
    for (const SDevice& device : DEVICES) {
        SUploadRequest request;
        for (const std::string& strLine : window.m_lines) {
            if (strLine.rfind(std::string(device.pszTag) + " [", 0) == 0) {
                request.deviceLine = strLine;
            }
        }
        request.strFile = (folder / (std::string(device.pszTag) + ".sig")).string();
        std::printf("%s\n", device.pszTag);
        CUploadCommand(session, window, CSystemClock::Instance()).Run(request);
        std::printf("  status: %s\n", window.m_strStatus.c_str());
        if (window.m_strStatus != device.pszStatus) {
            ++nFailures;
        }
    }
    return nFailures == 0 ? 0 : 1;
}
