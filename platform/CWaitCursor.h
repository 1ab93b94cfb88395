// Shows the wait cursor for the life of the object, so every way out of a scope ends it.
#pragma once

#include "platform/CPrompt.h"

class CWaitCursor {
public:
    explicit CWaitCursor(CPrompt& prompt) : m_prompt(prompt) { m_prompt.BeginWaitCursor(); }
    ~CWaitCursor() { m_prompt.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CPrompt& m_prompt;
};
