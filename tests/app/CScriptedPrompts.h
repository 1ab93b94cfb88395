// Answers the dialog's boxes and chooser from a script and records what the user was shown.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/CPromptSeam.h"

class CScriptedPrompts : public CPromptSeam {
public:
    enum EKind { MESSAGE, QUESTION, CHOOSER };
    struct SShown {
        EKind kind;
        QString strText;
        QWidget* pOwner;
        bool bOwnerVisible;
        bool bWaitCursor;
    };

    void ShowMessage(QWidget* pOwner, const QString& strText) override {
        Record(MESSAGE, pOwner, strText);
    }
    // Without a scripted answer the user takes the default button, Cancel.
    bool AskOkCancel(QWidget* pOwner, const QString& strText) override {
        Record(QUESTION, pOwner, strText);
        if (m_answers.empty())
            return false;
        const bool bOk = m_answers.front();
        m_answers.pop_front();
        return bOk;
    }
    std::optional<QString> ChooseFile(QWidget* pOwner) override {
        Record(CHOOSER, pOwner, QString());
        return m_strChosen;
    }

    std::vector<QString> Texts() const {
        std::vector<QString> texts;
        for (const SShown& shown : m_shown)
            texts.push_back(shown.strText);
        return texts;
    }

    std::vector<SShown> m_shown;
    std::deque<bool> m_answers;
    std::optional<QString> m_strChosen;
    // Called as each box or chooser comes up, before it is answered.
    std::function<void()> m_fnOnShown;

private:
    void Record(EKind kind, QWidget* pOwner, const QString& strText) {
        const QCursor* pCursor = QApplication::overrideCursor();
        m_shown.push_back({kind, strText, pOwner, pOwner != nullptr && pOwner->isVisible(),
                           pCursor != nullptr && pCursor->shape() == Qt::WaitCursor});
        if (m_fnOnShown)
            m_fnOnShown();
    }
};
