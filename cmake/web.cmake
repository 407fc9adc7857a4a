# SPDX-License-Identifier: GPL-3.0-or-later
# The web program: the site is what `cmake --install` puts into its prefix
# (scripts/web.d/site): our own page, with the program's icon, beside the
# files Qt for WebAssembly makes for the program.
set(web_program $<TARGET_FILE_DIR:ecg-axis>)
install(FILES ${web_program}/ecg-axis.js ${web_program}/ecg-axis.wasm ${web_program}/qtloader.js
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/web/index.html DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/ecg-axis-32.png DESTINATION .
        RENAME favicon.png)
