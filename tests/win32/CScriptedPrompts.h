// Answers the Windows dialog's boxes and chooser from a script and records what was shown.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "win32/CPromptSeam.h"

class CScriptedPrompts : public CPromptSeam {
public:
    void ShowMessage(HWND hOwner, const std::string& strText) override {
        Record(hOwner, "box:" + strText);
    }
    // Without a scripted answer the user takes the default button, Cancel.
    bool AskOkCancel(HWND hOwner, const std::string& strText) override {
        Record(hOwner, "ask:" + strText);
        if (m_answers.empty()) {
            return false;
        }
        const bool bOk = m_answers.front();
        m_answers.pop_front();
        return bOk;
    }
    std::optional<std::string> ChooseFile(HWND hOwner) override {
        Record(hOwner, "chooser");
        return m_strChosen;
    }

    std::vector<std::string> m_shown;
    std::vector<HWND> m_owners;
    std::deque<bool> m_answers;
    std::optional<std::string> m_strChosen;

private:
    void Record(HWND hOwner, const std::string& strShown) {
        m_shown.push_back(strShown);
        m_owners.push_back(hOwner);
    }
};
