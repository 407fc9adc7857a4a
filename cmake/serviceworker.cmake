# SPDX-License-Identifier: GPL-3.0-or-later
# Run as the site is installed, after its files: writes the service worker,
# which keeps these files for opening offline, under a cache name made from
# their digest, so that each new program gets a cache of its own.
# Needs sw_template, the worker's source.
set(site "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(site_files index.html page.css start.js qtloader.js ecg-axis.js ecg-axis.wasm favicon.png
               manifest.webmanifest manifest-en.webmanifest ecg-axis-128.png ecg-axis-256.png)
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
