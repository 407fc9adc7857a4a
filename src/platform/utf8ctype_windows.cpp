// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8ctype.h"

// Qt on Windows gives window titles to the system in UTF-16, never through the
// C library's codeset, and does not change the C library's locale.
void useUtf8CharacterTypes() {}
