// A window for the Upload command that shows nothing: it names the device and the file, says
// OK to every question and only keeps the last message, so a failed upload can be reported.
#pragma once

#include <string>

#include "upload/CUploadWindow.h"

class CQuietWindow : public CUploadWindow {
public:
    void Select(std::string strDeviceLine, std::string strFile);

    std::string PullFileName() override;
    std::optional<std::string> SelectedDeviceLine() override;
    void ShowStatus(bool bShow) override;
    void SetStatusText(const std::string& strText) override;
    void ShowProgress(bool bShow) override;
    void SetProgressRange(int nMax) override;
    void SetProgressPos(int nPos) override;
    void MessageBox(const std::string& strText) override;
    bool AskOkCancel(const std::string& strText) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // Empty when no message was shown since the last call.
    std::string TakeMessage();

private:
    std::string m_strDeviceLine;
    std::string m_strFile;
    std::string m_strMessage;
};
