# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's header-only fast_float (libfast-float-dev), for the number reader.
# It is looked for on the build machine even in a cross build (whose own
# search paths may not name the host's), and copied into this build's own
# include folder, so that the Windows and WebAssembly compilers reach it
# without searching the host's /usr/include, where the host's C library
# headers would shadow their own.
find_path(FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
          PATHS /usr/local/include /usr/include NO_CMAKE_FIND_ROOT_PATH
          DOC "Folder that holds fast_float/fast_float.h")
if(NOT FAST_FLOAT_INCLUDE_DIR)
    message(FATAL_ERROR "fast_float not found: install Debian's libfast-float-dev "
                        "(scripts/setup does) or set FAST_FLOAT_INCLUDE_DIR")
endif()
set(FAST_FLOAT_COPY_DIR ${CMAKE_BINARY_DIR}/include)
file(GLOB fast_float_headers ${FAST_FLOAT_INCLUDE_DIR}/fast_float/*.h)
file(COPY ${fast_float_headers} DESTINATION ${FAST_FLOAT_COPY_DIR}/fast_float)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fast_float_headers})
