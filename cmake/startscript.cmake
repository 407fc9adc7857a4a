# SPDX-License-Identifier: GPL-3.0-or-later
# Run as the site is installed, after the program: writes the page's script,
# which needs the program's size to show the share of it loaded (a compressed
# answer's Content-Length is not that size). Needs start_template.
set(site "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(SIZE "${site}/ecg-axis.wasm" PROGRAM_BYTES)
configure_file("${start_template}" "${site}/start.js" @ONLY)
# Among the installed files, as the service worker takes them.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/start.js")
