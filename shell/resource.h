// Resource identifiers of the dialogs, controls, icon, strings and menu commands.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_REFRESH 1001
#define IDC_FILENAME 1002
#define IDC_BROWSE 1003
#define IDC_UPLOAD 1004
#define IDC_STATUS 1005
#define IDC_DEVICE_LIST 1006
#define IDC_PROGRESS 1007
#define IDM_ABOUTBOX 0x0010
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
