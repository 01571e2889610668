#pragma once

// The program's version, shared by the version resource and the code (plain defines, so the
// resource compiler can read this file too).
#define KAVSAR_VERSION_NUMBERS 1, 0, 14, 1
#define KAVSAR_VERSION_TEXT "1.0.14+1"
