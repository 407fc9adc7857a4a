# SPDX-License-Identifier: GPL-3.0-or-later
# The web program: the site is what `cmake --install` puts into its prefix
# (scripts/web.d/site): our own page, with the program's icon, beside the
# files Qt for WebAssembly makes for the program.
set(web_program $<TARGET_FILE_DIR:ecg-axis>)

# The download is most of a first visit's wait: emscripten's final pass over
# the linked wasm optimises for size (-Oz in place of the build type's -O3),
# and binaryen's wasm-opt -Oz goes over the site's copy once more, which finds
# a little more (about 0.3 % of the compressed size each). The bench's bare
# page is linked and passed over the same way (bench/web/). WEB_FUNCTION_NAMES
# keeps the functions' names in the wasm, for bench/web/parts; the code stays
# the same.
option(WEB_FUNCTION_NAMES "Keep the function names in the web program's wasm" OFF)
set(web_link_options -Oz $<$<BOOL:${WEB_FUNCTION_NAMES}>:--profiling-funcs>)
target_link_options(ecg-axis PRIVATE ${web_link_options})
find_program(WEB_WASM_OPT wasm-opt REQUIRED)
install(FILES ${web_program}/ecg-axis.js ${web_program}/ecg-axis.wasm ${web_program}/qtloader.js
        DESTINATION .)
install(CODE "execute_process(COMMAND \"${WEB_WASM_OPT}\" -Oz
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/ecg-axis.wasm\"
                  -o \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/ecg-axis.wasm\"
                  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${PROJECT_SOURCE_DIR}/resources/web/index.html
              ${PROJECT_SOURCE_DIR}/resources/web/page.css DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/web/mirror.js DESTINATION .)
# The page's script, told the program's size for its loading bar.
install(CODE "set(start_template \"${PROJECT_SOURCE_DIR}/resources/web/start.js.in\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/startscript.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/ecg-axis-32.png DESTINATION .
        RENAME favicon.png)
# Installable as an app.
install(FILES ${PROJECT_SOURCE_DIR}/resources/web/manifest.webmanifest
              ${PROJECT_SOURCE_DIR}/resources/web/manifest-en.webmanifest
              ${PROJECT_SOURCE_DIR}/resources/icons/ecg-axis-128.png
              ${PROJECT_SOURCE_DIR}/resources/icons/ecg-axis-256.png
        DESTINATION .)

# Qt for WebAssembly sees no system fonts: the layout's faces go into the
# program from Debian's fonts-liberation, and webstart.cpp registers them as
# the application starts (the desktop builds neither). Our Qt's web platform
# carries no faces of its own, so "MS Sans Serif" and every text that names no
# face map to Liberation Sans; its italic is Qt's own slant.
#
# Each face is cut to the characters the program can show in either language
# (fonttext.py reads its texts from the sources and the translations as the
# program is built, and adds every character a student can type from a
# Russian or an English keyboard), and without its hinting instructions: Qt
# draws the faces unhinted here (FreeType's engine hints only on Windows
# unless a font asks), so they never ran. The faces stay uncompressed inside
# the program, for the site's brotli to pack: it packs them better than zlib
# would, and could not pack zlib's output again.
set(web_fonts LiberationSerif-Bold.ttf LiberationSerif-BoldItalic.ttf
              LiberationSans-Regular.ttf LiberationSans-Bold.ttf)
# Debian's Python, which has Debian's fonttools.
find_program(WEB_DEBIAN_PYTHON python3 PATHS /usr/bin REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(WEB_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT WEB_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset not found: apt-get install fonttools")
endif()
file(GLOB_RECURSE web_text_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
file(GLOB web_translations CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.ts)
set(web_font_folder ${CMAKE_BINARY_DIR}/webfonts)
set(web_font_text ${web_font_folder}/text.txt)
add_custom_command(OUTPUT ${web_font_text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_font_folder}
    COMMAND ${WEB_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/fonttext.py ${web_font_text}
            ${PROJECT_SOURCE_DIR}/src ${web_translations}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/fonttext.py ${web_text_sources} ${web_translations}
    COMMENT "Collecting the characters of the program's texts"
    VERBATIM)
set(web_font_files "")
foreach(font ${web_fonts})
    find_file(WEB_FONT_${font} ${font} PATHS /usr/share/fonts/truetype/liberation
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT WEB_FONT_${font})
        message(FATAL_ERROR "${font} not found: apt-get install fonts-liberation")
    endif()
    # Every layout feature is kept, so that the texts are shaped as with the
    # whole face; FontForge's time stamps (FFTM) go.
    add_custom_command(OUTPUT ${web_font_folder}/${font}
        COMMAND ${WEB_PYFTSUBSET} ${WEB_FONT_${font}} --text-file=${web_font_text}
                --layout-features=* --no-hinting --drop-tables+=FFTM
                --output-file=${web_font_folder}/${font}
        DEPENDS ${WEB_FONT_${font}} ${web_font_text}
        COMMENT "Cutting ${font} to the program's characters"
        VERBATIM)
    list(APPEND web_font_files ${web_font_folder}/${font})
endforeach()
set_source_files_properties(${web_font_files} PROPERTIES GENERATED TRUE)
target_sources(ecg-axis PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/webstart.cpp)
qt_add_resources(ecg-axis "webfonts" PREFIX "/webfonts" BASE ${web_font_folder}
                 OPTIONS --no-compress FILES ${web_font_files})
# The cut faces still hold every letter of every text, in both languages.
add_test(NAME webfonts_cover_texts
         COMMAND ${WEB_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tests/webfonts/check-cut-fonts.py
                 ${web_font_folder} /usr/share/fonts/truetype/liberation ${web_translations})
set_tests_properties(webfonts_cover_texts PROPERTIES LABELS unit)

# Qt's own texts in Russian, from Debian's qt6-translations-l10n, inside the
# program: it has no files beside it here. Cut to the contexts of the texts
# Qt shows in this program (a text box's context menu, the key names in it
# and in the menus, the layout's direction, the names of actions a screen
# reader offers, and a title bar's close button, which the screen reader's
# elements name as Qt's title bars do), a seventh of the whole file; the desktop and Windows builds
# keep the whole file.
find_file(WEB_QT_RUSSIAN qtbase_ru.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(WEB_LCONVERT lconvert PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin
             NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT WEB_QT_RUSSIAN)
    message(FATAL_ERROR "qtbase_ru.qm not found: apt-get install qt6-translations-l10n")
endif()
if(NOT WEB_LCONVERT)
    message(FATAL_ERROR "lconvert not found: apt-get install qt6-l10n-tools")
endif()
set(web_qt_contexts QLineEdit QShortcut QGuiApplication QAccessibleActionInterface QMdiSubWindow)
set(web_qt_folder ${CMAKE_BINARY_DIR}/webqttranslation)
add_custom_command(OUTPUT ${web_qt_folder}/qtbase_ru.qm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_qt_folder}
    COMMAND ${WEB_LCONVERT} -i ${WEB_QT_RUSSIAN} -o ${web_qt_folder}/qtbase_ru-whole.ts
    COMMAND ${WEB_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/translationcut.py
            ${web_qt_folder}/qtbase_ru-whole.ts ${web_qt_folder}/qtbase_ru.ts ${web_qt_contexts}
    COMMAND ${WEB_LCONVERT} -i ${web_qt_folder}/qtbase_ru.ts -o ${web_qt_folder}/qtbase_ru.qm
    DEPENDS ${WEB_QT_RUSSIAN} ${PROJECT_SOURCE_DIR}/cmake/translationcut.py
    COMMENT "Cutting Qt's Russian texts to those the program shows"
    VERBATIM)
set_source_files_properties(${web_qt_folder}/qtbase_ru.qm PROPERTIES GENERATED TRUE)
qt_add_resources(ecg-axis "qttranslation" PREFIX "/translations"
                 BASE ${web_qt_folder} FILES ${web_qt_folder}/qtbase_ru.qm)
# The cut file still holds each of those texts, as the whole file has it.
add_test(NAME webqttranslation_keeps_shown_texts
         COMMAND ${WEB_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tests/webtranslation/check-cut-translation.py
                 ${WEB_LCONVERT} ${web_qt_folder}/qtbase_ru.qm ${WEB_QT_RUSSIAN})
set_tests_properties(webqttranslation_keeps_shown_texts PROPERTIES LABELS unit)

# The licences of what the site carries beyond the program's own, as Debian
# states them: the bundled fonts, Qt (with the third-party parts built into
# it), its Russian texts and fast_float.
foreach(package fonts-liberation libqt6core6 qt6-translations-l10n libfast-float-dev)
    find_file(WEB_LICENCE_${package} copyright PATHS /usr/share/doc/${package}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT WEB_LICENCE_${package})
        message(FATAL_ERROR "/usr/share/doc/${package}/copyright not found: "
                            "apt-get install ${package}")
    endif()
endforeach()
install(FILES ${WEB_LICENCE_fonts-liberation} DESTINATION licences RENAME fonts-liberation.txt)
install(FILES ${WEB_LICENCE_libqt6core6} DESTINATION licences RENAME qt6-base.txt)
install(FILES ${WEB_LICENCE_qt6-translations-l10n} DESTINATION licences
        RENAME qt6-translations.txt)
install(FILES ${WEB_LICENCE_libfast-float-dev} DESTINATION licences RENAME fast-float.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licences RENAME ecg-axis.txt)

# Opening offline after the first visit: the service worker keeps every file
# installed above, so it comes last.
install(CODE "set(sw_template \"${PROJECT_SOURCE_DIR}/resources/web/sw.js.in\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/serviceworker.cmake)
