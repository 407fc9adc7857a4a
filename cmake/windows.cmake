# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: a windowed executable carrying its icon, version and
# manifest, and an install tree that runs as it stands (the portable layout:
# everything beside the .exe, nothing in the system).

set_target_properties(ecg-axis PROPERTIES WIN32_EXECUTABLE ON)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/ecg-axis.rc.in
               ${PROJECT_BINARY_DIR}/ecg-axis.rc @ONLY)
target_sources(ecg-axis PRIVATE ${PROJECT_BINARY_DIR}/ecg-axis.rc)
# windres resolves the icon and manifest beside the script it was given.
set_property(SOURCE ${PROJECT_BINARY_DIR}/ecg-axis.rc APPEND PROPERTY
             OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/resources/windows/ecg-axis.ico
                            ${PROJECT_SOURCE_DIR}/resources/windows/ecg-axis.manifest)
target_include_directories(ecg-axis PRIVATE ${PROJECT_SOURCE_DIR}/resources/windows)

install(TARGETS ecg-axis RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
        LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
        LIBRARY DESTINATION styles RUNTIME DESTINATION styles)

# Qt's own Russian texts (context menus of the input boxes), which the
# program looks for in translations/ beside it: the Qt for Windows here is
# built from qtbase alone and has none, so Debian's file is shipped.
find_file(QTBASE_RU_QM qtbase_ru.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QTBASE_RU_QM)
    message(FATAL_ERROR "/usr/share/qt6/translations/qtbase_ru.qm not found: "
                        "apt-get install qt6-translations-l10n")
endif()
install(FILES ${QTBASE_RU_QM} DESTINATION translations)

# The compiler's own runtime, which Qt's DLLs link too; Debian ships it with
# its symbols (libstdc++ 24 MB, 2 MB without), so a stripped copy is installed.
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "mingw runtime ${dll} not found")
    endif()
    set(stripped ${PROJECT_BINARY_DIR}/runtime/${dll})
    add_custom_command(OUTPUT ${stripped} DEPENDS ${path}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/runtime
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${stripped} ${path})
    list(APPEND runtime ${stripped})
    install(FILES ${stripped} DESTINATION .)
endforeach()
add_custom_target(runtime ALL DEPENDS ${runtime})
