// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

// The interface's language for this run, from what the user asked for as the
// program started and the user's preferred languages: on the desktop --lang
// among the arguments as main() got them (argc, argv) and the system's
// interface languages, in a browser ?lang= in the page's address and the
// browser's languages. Chosen before the application object exists, since a
// display that cannot be opened is told in it too. An explicit value that
// names neither language is passed over with one line on standard error, in
// the language chosen. Nothing is kept.
Language userLanguage(int argc, char **argv);
