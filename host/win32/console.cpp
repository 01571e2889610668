#include "host/win32/console.h"

#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace host::win32 {

namespace {

void reopenOnConsole(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        _dup2(_fileno(stdout), descriptor);
    }
}

void OpenDebugConsole() {
    if (!::AllocConsole()) {
        return;
    }
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    // The C++ streams keep their own buffers; make them write through the reopened files.
    std::ios::sync_with_stdio();
}

}  // namespace

void AttachDiagnosticConsole() {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        OpenDebugConsole();
    }
}

}  // namespace host::win32
