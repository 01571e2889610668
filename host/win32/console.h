#pragma once

namespace host::win32 {

// Diagnostic output: joins the console of the parent process (a command prompt); without
// one, opens a console of its own only while a debugger is attached. Every failure is
// tolerated: the program then simply has no console.
void AttachDiagnosticConsole();

}  // namespace host::win32
