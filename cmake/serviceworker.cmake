# SPDX-License-Identifier: GPL-3.0-or-later
# Run as the site is installed, after all its other files: writes the service
# worker, which keeps every file of the site for opening offline, with the
# site's version, a digest of those files' names and contents, so that any
# changed file makes a changed worker and reaches returning visitors. The files
# are the ones this install put into the site (so the list is the install's
# own, and a prefix holding other things keeps them out of the worker).
# Run alone (cmake -DCMAKE_INSTALL_PREFIX=SITE -Dsw_template=... -P this), for
# a site changed after it was made, it takes every file in SITE but sw.js and
# the precompressed copies (FILE.br, FILE.gz beside FILE, which the server sends
# in FILE's place). Needs sw_template, the worker's source.
set(site "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(site_files "")
if(DEFINED CMAKE_INSTALL_MANIFEST_FILES)
    foreach(path ${CMAKE_INSTALL_MANIFEST_FILES})
        cmake_path(NORMAL_PATH path)  # DESTINATION . installs as PREFIX/./FILE
        cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${path}" NORMALIZE in_site)
        if(in_site)
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
            list(APPEND site_files "${path}")
        endif()
    endforeach()
else()
    file(GLOB_RECURSE site_files RELATIVE "${site}" LIST_DIRECTORIES false "${site}/*")
    foreach(file ${site_files})
        if(file MATCHES "^(.*)\\.(br|gz)$" AND EXISTS "${site}/${CMAKE_MATCH_1}")
            list(REMOVE_ITEM site_files "${file}")
        endif()
    endforeach()
endif()
list(REMOVE_ITEM site_files sw.js)
list(REMOVE_DUPLICATES site_files)
list(SORT site_files)
set(contents "")
set(SITE_FILES "")
foreach(file ${site_files})
    file(SHA256 "${site}/${file}" digest)
    string(APPEND contents "${file} ${digest}\n")
    list(APPEND SITE_FILES "\"${file}\"")
endforeach()
list(JOIN SITE_FILES ", " SITE_FILES)
string(SHA256 SITE_DIGEST "${contents}")
string(SUBSTRING "${SITE_DIGEST}" 0 16 SITE_DIGEST)
configure_file("${sw_template}" "${site}/sw.js" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/sw.js")
