// What Enter does in the main dialog with each control focused: a focused button takes it,
// anywhere else the default button, Upload. One table for the Qt and the Windows dialog.
#pragma once

#include <ostream>

#include "shell/DialogTemplates.h"

enum class EEnterOutcome { UPLOADED, REFRESHED, BROWSED, CANCELLED };

struct SEnterCase {
    int nFocusId;
    EEnterOutcome eOutcome;

    const char* FocusName() const { return g_mainDialog.Find(nFocusId)->pszName; }
};

inline constexpr SEnterCase ENTER_CASES[] = {
    {IDC_UPLOAD, EEnterOutcome::UPLOADED},      {IDC_FILENAME, EEnterOutcome::UPLOADED},
    {IDC_DEVICE_LIST, EEnterOutcome::UPLOADED}, {IDC_REFRESH, EEnterOutcome::REFRESHED},
    {IDC_BROWSE, EEnterOutcome::BROWSED},       {IDCANCEL, EEnterOutcome::CANCELLED},
};

inline void PrintTo(const SEnterCase& c, std::ostream* pOut) {
    *pOut << c.FocusName();
}

inline void PrintTo(EEnterOutcome eOutcome, std::ostream* pOut) {
    static const char* const NAMES[] = {"uploaded", "refreshed", "browsed", "cancelled"};
    *pOut << NAMES[static_cast<int>(eOutcome)];
}
