// Answers the dialog's boxes as a user bent on uploading would: OK to every question. The last
// message is kept so a failed upload can be reported.
#pragma once

#include <QString>

#include "app/CPromptSeam.h"

class CAnsweringSeam : public CPromptSeam {
public:
    void ShowMessage(QWidget* pOwner, const QString& strText) override;
    bool AskOkCancel(QWidget* pOwner, const QString& strText) override;
    std::optional<QString> ChooseFile(QWidget* pOwner) override;

    // Empty when no message was shown since the last call.
    QString TakeMessage();

private:
    QString m_strMessage;
};
