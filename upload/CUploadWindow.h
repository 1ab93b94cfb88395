// The operations the Upload command needs from its window, beyond talking to the user. A front
// end without a status line or a progress bar leaves those operations as they are.
#pragma once

#include <string>

#include "platform/CPrompt.h"

class CUploadWindow : public CPrompt {
public:
    virtual void ShowStatus(bool) {}
    virtual void SetStatusText(const std::string&) {}

    virtual void ShowProgress(bool) {}
    virtual void SetProgressRange(int) {}  // range 0 to the argument
    virtual void SetProgressPos(int) {}

    // Asked before each sample; true ends the upload there, the rows so far kept.
    virtual bool StopRequested() { return false; }
};
