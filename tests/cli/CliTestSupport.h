// What the console program's tests share: the built-in bus without latency and with a fixed
// date, a check that nothing is left open, and the upload the dialog's command makes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "CTestConsole.h"
#include "UploadTestSupport.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"

class CCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        nifsimResetCounters();
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
        EXPECT_EQ(nifsimOpenDescriptors(), 0u) << "left open by the program";
    }

    // The file and the questions of the Upload command run as the dialog runs it, every
    // question answered OK, on a session of the test's own.
    struct SCommandUpload {
        std::optional<std::string> file;
        std::vector<std::string> shown;
    };
    static SCommandUpload CommandUpload(const std::string& strTag, const std::string& strFile) {
        CQuietPrompt prompt;
        CFieldbusSession session(prompt);
        EXPECT_EQ(session.ConnectAfresh(), 0);
        CScriptedWindow window(DeviceLineOf(session, strTag), strFile);
        window.m_bOkWhenUnscripted = true;
        CUploadCommand(session, window, TestClock()).Run(window.Request());
        session.Close(DESCRIPTOR_LINK);
        session.Close(DESCRIPTOR_SESSION);
        return {FileBytes(strFile), window.m_shown};
    }
};

// The lines of a text, without their ends.
inline std::vector<std::string> TextLines(const std::string& strText) {
    std::vector<std::string> lines;
    std::string::size_type nStart = 0;
    for (std::string::size_type nEnd; (nEnd = strText.find('\n', nStart)) != std::string::npos;
         nStart = nEnd + 1) {
        lines.push_back(strText.substr(nStart, nEnd - nStart));
    }
    if (nStart < strText.size()) {
        lines.push_back(strText.substr(nStart));
    }
    return lines;
}
