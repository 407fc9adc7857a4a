// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the C library take multibyte text as UTF-8 (LC_CTYPE alone), when the
// user's settings left it with another codeset; called once the application
// object exists, before any window is shown.
//
// Under a locale the system lacks (LANG=ru_RU.UTF-8 where it is not
// generated), the application object's setlocale(LC_ALL, "") fails and the C
// library stays in "C", whose codeset is ASCII. Qt 6.4 no longer checks for
// that (its fallback to a UTF-8 LC_CTYPE assumes every codeset is UTF-8), yet
// its X11 plugin still hands the window titles to Xlib in UTF-8 for the
// old-style WM_NAME, and Xlib reads them in the C library's codeset: the
// title becomes its UTF-8 bytes taken for Latin-1. Numbers (LC_NUMERIC), the
// messages and the rest keep what the settings gave; Qt's own locale
// (QLocale, the panel's decimal separator) reads LANG by itself.
void useUtf8CharacterTypes();
