// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The platform column of the table: "offscreen", or "Xvfb" for xcb, which
// bench/run only ever starts on its private Xvfb; a device pixel ratio other
// than 1 is added to it.
std::string platformLabel();
