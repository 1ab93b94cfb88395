#include "cli/CConsoleWindow.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "analysis/CShownText.h"

CConsoleWindow::CConsoleWindow(CConsole& console, SAnswers answers)
    : m_console(console), m_answers(answers) {}

void CConsoleWindow::SetPrefix(std::string strPrefix) {
    m_strPrefix = std::move(strPrefix);
}

void CConsoleWindow::MessageBox(const std::string& strText) {
    m_strLastMessage = strText;
    m_console.Err() << m_strPrefix << CShownText::EscapedMessage(strText) << "\n" << std::flush;
}

bool CConsoleWindow::AskOkCancel(const std::string& strText) {
    return AskUser(strText, nullptr);
}

bool CConsoleWindow::Ask(EUploadQuestion eQuestion, const std::string& strText) {
    if (m_console.Interrupted()) {
        return false;
    }
    switch (AnswerOf(eQuestion)) {
        case EAnswer::Yes:
            m_console.Err() << m_strPrefix << CShownText::EscapedMessage(strText) << " [y/N] y ("
                            << OptionOf(eQuestion) << ")\n"
                            << std::flush;
            return true;
        case EAnswer::Skip:
            return false;
        case EAnswer::Ask:
            break;
    }
    return AskUser(strText, OptionOf(eQuestion));
}

void CConsoleWindow::SetStatusText(const std::string& strText) {
    m_strStatus = strText;
}

std::string CConsoleWindow::TakeLastMessage() {
    return std::exchange(m_strLastMessage, std::string());
}

bool CConsoleWindow::StopRequested() {
    return m_console.Interrupted();
}

EAnswer CConsoleWindow::AnswerOf(EUploadQuestion eQuestion) const {
    switch (eQuestion) {
        case EUploadQuestion::TestMode:
            return m_answers.eTestMode;
        case EUploadQuestion::Incomplete:
            return m_answers.eIncomplete;
        case EUploadQuestion::Summary:
            break;
    }
    return m_answers.eSummary;
}

const char* CConsoleWindow::OptionOf(EUploadQuestion eQuestion) {
    switch (eQuestion) {
        case EUploadQuestion::TestMode:
            return "--test-mode";
        case EUploadQuestion::Incomplete:
            return "--incomplete";
        case EUploadQuestion::Summary:
            break;
    }
    return "--yes";
}

// No by default: only a typed yes goes on, and a script without a terminal never does. A
// question is put only where the user sees it, so standard error must be the terminal too.
bool CConsoleWindow::AskUser(const std::string& strText, const char* pszOption) {
    std::ostream& err = m_console.Err();
    err << m_strPrefix << CShownText::EscapedMessage(strText) << " [y/N] ";
    if (m_console.Interrupted()) {
        err << "n (interrupted)\n" << std::flush;
        return false;
    }
    if (!m_console.InputIsTerminal() || !m_console.ErrorIsTerminal()) {
        err << "n (standard " << (m_console.InputIsTerminal() ? "error" : "input")
            << " is not a terminal";
        if (pszOption != nullptr) {
            err << "; " << pszOption << " answers y";
        }
        err << ")\n" << std::flush;
        return false;
    }
    err << std::flush;
    const std::optional<std::string> answer = m_console.ReadLine();
    if (!answer) {
        err << "\n" << std::flush;
        return false;
    }
    return IsYes(*answer);
}

bool CConsoleWindow::IsYes(const std::string& strAnswer) {
    std::string strWord;
    for (const char c : strAnswer) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            strWord += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return strWord == "y" || strWord == "yes";
}
