// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspiguard.h"

// Windows and the web have no AT-SPI bridge: requests arrive through the
// accessible interfaces only, which hold their own arguments.
void guardScreenReaderBus() {}
