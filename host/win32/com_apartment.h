#pragma once

namespace host::win32 {

// The UI thread is a single-threaded COM apartment (file dialogs and the shell need it).
// The result of the initialisation is not checked: Qt initialises OLE on the same thread
// later and copes either way.
void InitializeComApartment();
void ReleaseComApartment();

}  // namespace host::win32
