// A prompt that keeps every message and question and counts the wait cursor's turns; questions
// are answered Cancel.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CPrompt.h"

class CRecordingPrompt : public CPrompt {
public:
    void MessageBox(const std::string& strText) override {
        m_messages.push_back(strText);
        if (m_bThrowOnMessage) {
            throw std::runtime_error(strText);
        }
    }
    bool AskOkCancel(const std::string& strText) override {
        m_messages.push_back(strText);
        return false;
    }
    void BeginWaitCursor() override { ++m_nWaitBegins; }
    void EndWaitCursor() override { ++m_nWaitEnds; }

    std::vector<std::string> m_messages;
    int m_nWaitBegins = 0;
    int m_nWaitEnds = 0;
    bool m_bThrowOnMessage = false;
};
