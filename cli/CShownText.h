// The escaping lives in analysis/, shared with nemra-view; this name stays for the console files
// that still include it from here.
#pragma once

#include "analysis/CShownText.h"
