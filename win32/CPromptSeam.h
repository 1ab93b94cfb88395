// Where the Windows dialog meets the user: message boxes, questions and the "Open" chooser.
// Tests put their own answers in its place.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class CPromptSeam {
public:
    virtual ~CPromptSeam() = default;

    // Modal box owned by hOwner with an OK button.
    virtual void ShowMessage(HWND hOwner, const std::string& strText);
    // Modal box with OK and Cancel, Cancel the default. True when OK was pressed.
    virtual bool AskOkCancel(HWND hOwner, const std::string& strText);
    // The full path of the file the user chose, or none when the chooser was cancelled.
    virtual std::optional<std::string> ChooseFile(HWND hOwner);

    // The chooser's filter in the framework's notation: pairs of name and pattern, each
    // ended by '|', the list by a further '|'.
    static constexpr const char* FILE_FILTER = "Data Files (*.sig)|*.sig|All Files (*.*)|*.*||";
    // The filter as the system's chooser takes it: every '|' a NUL.
    static std::string SystemFilter(const char* pszFilter);
};
