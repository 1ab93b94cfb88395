// A window for the Upload command that records every call as a line of text and answers each
// question from a list given in advance.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "upload/CUploadWindow.h"
#include "upload/SUploadRequest.h"

class CScriptedWindow : public CUploadWindow {
public:
    CScriptedWindow(std::optional<std::string> deviceLine, std::string strFile,
                    std::deque<bool> answers = {})
        : m_deviceLine(std::move(deviceLine)),
          m_strFile(std::move(strFile)),
          m_answers(std::move(answers)) {}

    // What a front end would hand the command from this window.
    SUploadRequest Request() const { return {m_deviceLine, m_strFile}; }

    void ShowStatus(bool bShow) override {
        m_bStatusVisible = bShow;
        Record(bShow ? "status:show" : "status:hide");
    }
    void SetStatusText(const std::string& strText) override {
        m_strStatus = strText;
        Record("status:" + strText);
    }
    void ShowProgress(bool bShow) override {
        m_bProgressVisible = bShow;
        Record(bShow ? "progress:show" : "progress:hide");
    }
    void SetProgressRange(int nMax) override {
        Record("progress:range 0.." + std::to_string(nMax));
    }
    void SetProgressPos(int nPos) override {
        Record("progress:pos " + std::to_string(nPos));
        if (nPos == m_nThrowAtPos) {
            throw std::runtime_error("window gone");
        }
    }
    bool StopRequested() override {
        return m_nStopAtSample >= 0 && m_nStopChecks++ == m_nStopAtSample;
    }
    void MessageBox(const std::string& strText) override {
        Record("box:" + strText);
        m_shown.push_back("box:" + strText);
    }
    bool Ask(EUploadQuestion eQuestion, const std::string& strText) override {
        m_questions.push_back(eQuestion);
        return CUploadWindow::Ask(eQuestion, strText);
    }
    bool AskOkCancel(const std::string& strText) override {
        Record("ask:" + strText);
        m_shown.push_back("ask:" + strText);
        if (m_answers.empty()) {
            if (m_bOkWhenUnscripted) {
                return true;
            }
            ADD_FAILURE() << "unexpected question: " << strText;
            return false;
        }
        const bool bOk = m_answers.front();
        m_answers.pop_front();
        return bOk;
    }
    void BeginWaitCursor() override {
        ++m_nWaitDepth;
        Record("wait:begin");
    }
    void EndWaitCursor() override {
        --m_nWaitDepth;
        Record("wait:end");
    }

    // Calls recorded so far, without the per-sample ones.
    std::vector<std::string> CallsWithoutSamples() const {
        std::vector<std::string> calls;
        for (const std::string& strCall : m_calls) {
            if (strCall.rfind("status:Uploading (", 0) != 0 &&
                strCall.rfind("progress:pos ", 0) != 0) {
                calls.push_back(strCall);
            }
        }
        return calls;
    }

    std::optional<std::string> m_deviceLine;
    std::string m_strFile;
    std::deque<bool> m_answers;
    bool m_bOkWhenUnscripted = false;  // answers OK once the list is used up
    int m_nThrowAtPos = -1;            // progress position at which the window throws
    int m_nStopAtSample = -1;          // sample before which the window asks to stop

    std::vector<std::string> m_calls;
    std::vector<std::string> m_shown;  // message boxes and questions only
    std::vector<EUploadQuestion> m_questions;
    bool m_bStatusVisible = false;
    std::string m_strStatus = "Status";
    bool m_bProgressVisible = false;
    int m_nWaitDepth = 0;

private:
    void Record(const std::string& strCall) { m_calls.push_back(strCall); }

    int m_nStopChecks = 0;
};
