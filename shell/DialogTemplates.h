// The dialog templates of dialog_table.h as data, for the Qt dialogs and for the tests.
#pragma once

#include <cstddef>

#include "shell/dialog_table.h"

// What a control is, as the Windows templates name it.
enum class EControlKind {
    DEFAULT_BUTTON,
    BUTTON,
    GROUP_BOX,
    EDIT,
    LABEL,
    PLAIN_LABEL,  // shows '&' as it is
    LIST,
    PROGRESS,
    ICON,  // the program's icon
};

struct SControlTemplate {
    EControlKind eKind;
    int nId;
    const char* pszName;  // the id's name, e.g. "IDC_UPLOAD"
    const char* pszText;
    int x, y, cx, cy;  // dialog units
    bool bGroup;       // starts a new group of controls
};

struct SDialogTemplate {
    int nId;
    const char* pszCaption;
    int cx, cy;  // dialog units
    const SControlTemplate* pControls;
    std::size_t nControls;

    const SControlTemplate* begin() const { return pControls; }
    const SControlTemplate* end() const { return pControls + nControls; }
    // The control with that id; nullptr for none, and for IDC_STATIC, which names no one.
    const SControlTemplate* Find(int nControlId) const {
        if (nControlId == IDC_STATIC)
            return nullptr;
        for (const SControlTemplate& control : *this)
            if (control.nId == nControlId)
                return &control;
        return nullptr;
    }
};

#define NEMRA_CONTROL_TEMPLATE(kind, id, text, x, y, cx, cy, group) \
    SControlTemplate{EControlKind::kind, id, #id, text, x, y, cx, cy, group != 0},

inline constexpr SControlTemplate g_mainDialogControls[] = {
    NEMRA_MAIN_DIALOG_CONTROLS(NEMRA_CONTROL_TEMPLATE)};
inline constexpr SControlTemplate g_aboutDialogControls[] = {
    NEMRA_ABOUT_DIALOG_CONTROLS(NEMRA_CONTROL_TEMPLATE)};

#undef NEMRA_CONTROL_TEMPLATE

inline constexpr SDialogTemplate g_mainDialog = {
    IDD_MAIN_DIALOG,      NEMRA_TEXT_MAIN_CAPTION,
    NEMRA_MAIN_DIALOG_CX, NEMRA_MAIN_DIALOG_CY,
    g_mainDialogControls, sizeof(g_mainDialogControls) / sizeof(g_mainDialogControls[0])};
inline constexpr SDialogTemplate g_aboutDialog = {
    IDD_ABOUTBOX,          NEMRA_TEXT_ABOUT_CAPTION,
    NEMRA_ABOUT_DIALOG_CX, NEMRA_ABOUT_DIALOG_CY,
    g_aboutDialogControls, sizeof(g_aboutDialogControls) / sizeof(g_aboutDialogControls[0])};
