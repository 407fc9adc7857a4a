// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the page's mirror of the program's accessible objects (its elements
// over the canvas, for a screen reader in the browser) up to date, and takes
// its requests, where the page has one; else does nothing and costs nothing.
// Called as the application object is made.
void mirrorAccessibleObjects();
