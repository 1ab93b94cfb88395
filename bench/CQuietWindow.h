// A window for the Upload command that shows nothing: it says OK to every question and only
// keeps the last message, so a failed upload can be reported.
#pragma once

#include <string>

#include "upload/CUploadWindow.h"

class CQuietWindow : public CUploadWindow {
public:
    void MessageBox(const std::string& strText) override;
    bool AskOkCancel(const std::string& strText) override;

    // Empty when no message was shown since the last call.
    std::string TakeMessage();

private:
    std::string m_strMessage;
};
