// Texts that both shells show: the resource script and the Qt string table take them from here.
#pragma once

#define NEMRA_TEXT_ABOUTBOX "&About Nemra..."
#define NEMRA_TEXT_MAKER "Kestrio Valve Diagnostics"
#define NEMRA_TEXT_NOTICE "(C) Kestrio Valve Diagnostics"
