#include "host/win32/com_apartment.h"

#include <objbase.h>

namespace host::win32 {

void InitializeComApartment() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void ReleaseComApartment() {
    ::CoUninitialize();
}

}  // namespace host::win32
