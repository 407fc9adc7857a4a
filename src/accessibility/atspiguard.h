// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Holds a screen reader's requests to sizes the program can answer before
// they reach Qt's own AT-SPI bridge, where one exists (Linux); elsewhere it
// does nothing. Called once, as the accessibility layer is installed.
void guardScreenReaderBus();
