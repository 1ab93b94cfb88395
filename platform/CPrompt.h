// What the lower layers need from the windowing platform to talk to the user.
#pragma once

#include <string>

class CPrompt {
public:
    virtual ~CPrompt() = default;

    // Modal message box with an OK button only.
    virtual void MessageBox(const std::string& strText) = 0;
    // Modal question with OK and Cancel, Cancel the default button. True when OK was pressed.
    virtual bool AskOkCancel(const std::string& strText) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};
