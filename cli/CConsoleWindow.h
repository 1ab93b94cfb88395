// The Upload command's window on a console: messages go to standard error as they are, the
// questions are answered from the options or put to the user, and the status line is kept for
// the last line of the upload.
#pragma once

#include <string>

#include "cli/CConsole.h"
#include "upload/CUploadWindow.h"

// How a question is answered.
enum class EAnswer {
    Ask,   // the user's answer on a terminal; no otherwise
    Yes,   // yes, given by the option
    Skip,  // no, without showing the question
};

struct SAnswers {
    EAnswer eTestMode = EAnswer::Ask;
    EAnswer eIncomplete = EAnswer::Ask;
    EAnswer eSummary = EAnswer::Ask;
};

class CConsoleWindow : public CUploadWindow {
public:
    explicit CConsoleWindow(CConsole& console, SAnswers answers = {});

    // Put before every message and question, e.g. the device's tag in a round.
    void SetPrefix(std::string strPrefix);

    void MessageBox(const std::string& strText) override;
    bool AskOkCancel(const std::string& strText) override;
    bool Ask(EUploadQuestion eQuestion, const std::string& strText) override;
    void SetStatusText(const std::string& strText) override;
    bool StopRequested() override;

    const std::string& StatusText() const { return m_strStatus; }
    // The latest message shown since the last call, or empty.
    std::string TakeLastMessage();

private:
    EAnswer AnswerOf(EUploadQuestion eQuestion) const;
    static const char* OptionOf(EUploadQuestion eQuestion);
    bool AskUser(const std::string& strText, const char* pszOption);
    static bool IsYes(const std::string& strAnswer);

    CConsole& m_console;
    SAnswers m_answers;
    std::string m_strPrefix;
    std::string m_strStatus;
    std::string m_strLastMessage;
};
