// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8ctype.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

void useUtf8CharacterTypes() {
    const char *codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0) {
        // Debian always has C.UTF-8; where it is missing nothing changes.
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}
