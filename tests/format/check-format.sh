#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source or header differs from what clang-format makes of it
# under the project's .clang-format, and names the places.
set -eu
cd "$(dirname "$0")/../.."
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
