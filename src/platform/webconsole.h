// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's web platform writes two messages in every normal session that say
// nothing is wrong: "copy succeeeded" on each copy to the browser's
// clipboard, and "window == 0 passed." while the pointer moves over the page
// before it has touched any window. From this call on they stay out of the
// browser's console; every other message goes where it went before.
void keepHarmlessQtMessagesOffTheConsole();
