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

    // A platform without a wait cursor leaves these as they are.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};
