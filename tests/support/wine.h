// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the tests run under Wine rather than on Windows itself, for the few
// checks that Wine's emulation of the window system cannot pass reliably.
bool runningUnderWine();
