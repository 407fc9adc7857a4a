// SPDX-License-Identifier: GPL-3.0-or-later
#include "wine.h"

#ifdef _WIN32
#include <windows.h>

bool runningUnderWine() {
    // Wine's ntdll exports its own version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#else
bool runningUnderWine() {
    return false;
}
#endif
