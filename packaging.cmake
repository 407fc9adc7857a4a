# SPDX-License-Identifier: GPL-3.0-or-later
# Installation into the standard places and the Debian package.
include(GNUInstallDirs)

install(TARGETS ecg-axis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/desktop/ecg-axis.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres list of the program; its id names the file.
install(FILES resources/desktop/example.c_seed_1db71973.ecg_axis.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/ecg-axis-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ecg-axis.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ecg-axis)
set(CPACK_PACKAGE_VENDOR "ECG axis developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Trainer: the electrical axis of the heart from ECG leads I and III")
set(CPACK_PACKAGE_CONTACT "ECG axis developers <maintainers@users.noreply.c-seed-1db71973.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
