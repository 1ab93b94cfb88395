// Where the main dialog meets the user: message boxes, questions and the file chooser. Tests
// put their own answers in its place.
#pragma once

#include <QString>
#include <optional>

class QRect;
class QWidget;

class CPromptSeam {
public:
    virtual ~CPromptSeam() = default;

    // Modal box owned by pOwner with an OK button.
    virtual void ShowMessage(QWidget* pOwner, const QString& strText);
    // Modal box with OK and Cancel, Cancel the default. True when OK was pressed.
    virtual bool AskOkCancel(QWidget* pOwner, const QString& strText);
    // The full path of the file the user chose, or none when the chooser was cancelled.
    virtual std::optional<QString> ChooseFile(QWidget* pOwner);

private:
    static int RunBox(QWidget* pOwner, const QString& strText, bool bQuestion);
    static void RepaintUnder(QWidget* pOwner, const QRect& boxFrame);
};
