# SPDX-License-Identifier: GPL-3.0-or-later
# The program's translations: lrelease compiles each .ts into a .qm at build
# time, and the .qm goes into a target's resources under :/i18n, so that no
# platform needs a file beside the program. The host's tools (Debian's
# qt6-l10n-tools) serve the Windows and web cross builds too. Qt's own
# qt_add_translations would need qt6-tools-dev, which brings Designer and
# Qt Help along; two commands do not need them.
find_program(ECG_AXIS_LRELEASE lrelease
    PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
find_program(ECG_AXIS_LUPDATE lupdate
    PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT ECG_AXIS_LRELEASE OR NOT ECG_AXIS_LUPDATE)
    message(FATAL_ERROR "lrelease or lupdate not found: apt-get install qt6-l10n-tools")
endif()

# `cmake --build --preset ... --target update-translations` brings every .ts
# up to date with the texts in src/. Without source locations, so that a .ts
# changes only when a text does.
function(ecg_axis_add_translations target)
    set(files "")
    foreach(ts ${ARGN})
        get_filename_component(stem ${ts} NAME_WE)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${stem}.qm)
        # Make, unlike Ninja, does not create an output's folder by itself.
        add_custom_command(OUTPUT ${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
            COMMAND ${ECG_AXIS_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts}
            COMMENT "Compiling ${stem}.ts"
            VERBATIM)
        list(APPEND files ${qm})
    endforeach()
    set_source_files_properties(${files} PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} "translations" PREFIX "/i18n"
                     BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${files})
    if(NOT TARGET update-translations)
        add_custom_target(update-translations
            COMMAND ${ECG_AXIS_LUPDATE} -silent -locations none -no-obsolete
                    -source-language ru_RU -target-language en_US
                    ${PROJECT_SOURCE_DIR}/src -ts ${ARGN}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            COMMENT "Updating the translations from src/"
            VERBATIM)
    endif()
endfunction()
