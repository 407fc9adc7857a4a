#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Our patches to Qt still apply, in order and without fuzz, to the qt6-base
# source package Debian has now, with Debian's own patches under them: a
# changed source fails here in seconds, not after a Qt build.
set -eu
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for set in scripts/web.d/qt-patches; do
    if version=$(scripts/qt-source "$work/src" "$set"/*.patch 2>"$work/errors"); then
        echo "ok   $(ls "$set"/*.patch | wc -l) patches of $set apply to qt6-base $version"
    else
        echo "FAIL $set: $(cat "$work/errors")"
        failed=1
    fi
done
exit "$failed"
