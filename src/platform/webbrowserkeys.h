// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In a browser Alt+Left, Alt+Right and Alt+Home go back, forward and home.
// The program has no use for them, but a focused button or marker takes the
// arrows whatever the modifiers, and a key a window takes is kept from the
// browser. From this call on those keys pass by every window untaken. Needs
// the application object.
void leaveBrowserNavigationKeysToTheBrowser();
