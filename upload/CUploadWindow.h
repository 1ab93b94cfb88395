// The operations the Upload command needs from its window.
#pragma once

#include <optional>
#include <string>

#include "platform/CPrompt.h"

class CUploadWindow : public CPrompt {
public:
    // Pulls the controls into the window's fields and returns the output file name.
    virtual std::string PullFileName() = 0;
    // The selected device line's 8-bit bytes as the library gave them, or none.
    virtual std::optional<std::string> SelectedDeviceLine() = 0;

    virtual void ShowStatus(bool bShow) = 0;
    virtual void SetStatusText(const std::string& strText) = 0;

    virtual void ShowProgress(bool bShow) = 0;
    virtual void SetProgressRange(int nMax) = 0;  // range 0 to nMax
    virtual void SetProgressPos(int nPos) = 0;
};
