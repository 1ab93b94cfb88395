// The two dialog templates, one table each: the resource script builds the Windows templates
// from them and the Qt dialogs place their widgets by them. Macros only, so that the resource
// compiler reads this file too.
//
// X(kind, id, text, x, y, width, height, group): a control in creation order, which is also the
// tab order; position and size in dialog units; group 1 where a new group of controls starts.
#pragma once

#include "shell/resource.h"
#include "shell/resource_text.h"

#define NEMRA_MAIN_DIALOG_CX 308
#define NEMRA_MAIN_DIALOG_CY 212
#define NEMRA_MAIN_DIALOG_CONTROLS(X)                           \
    X(DEFAULT_BUTTON, IDC_UPLOAD, "Upload", 88, 150, 50, 14, 0) \
    X(BUTTON, IDCANCEL, "Cancel", 165, 150, 50, 14, 0)          \
    X(GROUP_BOX, IDC_STATIC, "Select Device", 7, 7, 294, 82, 0) \
    X(BUTTON, IDC_REFRESH, "Refresh", 242, 26, 50, 14, 0)       \
    X(GROUP_BOX, IDC_STATIC, "Output File", 7, 98, 294, 40, 0)  \
    X(EDIT, IDC_FILENAME, "", 15, 114, 214, 14, 0)              \
    X(BUTTON, IDC_BROWSE, "Browse ...", 241, 114, 50, 14, 0)    \
    X(LABEL, IDC_STATUS, "Status", 17, 173, 168, 8, 1)          \
    X(LIST, IDC_DEVICE_LIST, "", 14, 23, 221, 54, 0)            \
    X(PROGRESS, IDC_PROGRESS, "", 17, 183, 272, 12, 0)

#define NEMRA_ABOUT_DIALOG_CX 242
#define NEMRA_ABOUT_DIALOG_CY 54
#define NEMRA_ABOUT_DIALOG_CONTROLS(X)                                      \
    X(ICON, IDC_STATIC, "", 11, 17, 21, 20, 0)                              \
    X(PLAIN_LABEL, IDC_STATIC, NEMRA_TEXT_ABOUT_VERSION, 40, 10, 139, 8, 1) \
    X(LABEL, IDC_STATIC, NEMRA_TEXT_NOTICE, 40, 25, 119, 8, 1)              \
    X(DEFAULT_BUTTON, IDOK, "OK", 203, 7, 32, 14, 1)
