#include "win32/CPromptSeam.h"

#include <commdlg.h>

namespace {

constexpr const char* BOX_CAPTION = "Nemra";

}  // namespace

void CPromptSeam::ShowMessage(HWND hOwner, const std::string& strText) {
    ::MessageBoxA(hOwner, strText.c_str(), BOX_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

bool CPromptSeam::AskOkCancel(HWND hOwner, const std::string& strText) {
    return ::MessageBoxA(hOwner, strText.c_str(), BOX_CAPTION,
                         MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) == IDOK;
}

std::optional<std::string> CPromptSeam::ChooseFile(HWND hOwner) {
    const std::string strFilter = SystemFilter(FILE_FILTER);
    char szFile[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = strFilter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof(szFile);
    // The file is usually a new one, so only its folder has to exist; no overwrite question.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameA(&ofn)) {
        return std::nullopt;
    }
    return std::string(szFile);
}

std::string CPromptSeam::SystemFilter(const char* pszFilter) {
    std::string strFilter(pszFilter);
    for (char& c : strFilter) {
        if (c == '|') {
            c = '\0';
        }
    }
    return strFilter;
}
