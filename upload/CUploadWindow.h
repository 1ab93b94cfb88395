// The operations the Upload command needs from its window, beyond talking to the user. A front
// end without a status line or a progress bar leaves those operations as they are.
#pragma once

#include <string>

#include "platform/CPrompt.h"

// The command's three questions.
enum class EUploadQuestion { TestMode, Incomplete, Summary };

class CUploadWindow : public CPrompt {
public:
    // A front end that answers some questions from its settings tells them apart here; the
    // others put every question to the user.
    virtual bool Ask(EUploadQuestion, const std::string& strText) { return AskOkCancel(strText); }

    virtual void ShowStatus(bool) {}
    virtual void SetStatusText(const std::string&) {}

    virtual void ShowProgress(bool) {}
    virtual void SetProgressRange(int) {}  // range 0 to the argument
    virtual void SetProgressPos(int) {}

    // Asked before each sample; true ends the upload there, the rows so far kept.
    virtual bool StopRequested() { return false; }
};
