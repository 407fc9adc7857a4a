// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

// Once the application object has taken Qt's own options: one line on
// standard error, in `language`, for each option left that the program does
// not know and one for the arguments it takes none of (passedOverArguments).
// The program goes on without them.
void tellUnusedArguments(Language language);
