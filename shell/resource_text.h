// Texts that the shells show, for the resource script and for the Qt programs alike.
#pragma once

#define NEMRA_TEXT_PRODUCT "Pelto 7200 Signature Upload"
#define NEMRA_TEXT_MAKER "Kestrio Valve Diagnostics"
#define NEMRA_TEXT_NOTICE "(C) Kestrio Valve Diagnostics"
#define NEMRA_TEXT_ABOUTBOX "&About Nemra..."

#define NEMRA_TEXT_MAIN_CAPTION NEMRA_TEXT_PRODUCT " - " NEMRA_TEXT_MAKER
#define NEMRA_TEXT_ABOUT_CAPTION "About " NEMRA_TEXT_PRODUCT
#define NEMRA_TEXT_ABOUT_VERSION NEMRA_TEXT_PRODUCT ", Version 1.0"
