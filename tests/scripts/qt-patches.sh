#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Our patches to Qt still apply, in order and without fuzz, to the qt6-base
# source package Debian has now, with Debian's own patches under them: a
# changed source fails here in seconds, not after a Qt build. And each says,
# above its diff, what it does and why, who wrote it, whether it was offered
# to Qt, what it was written against and when it is no longer needed.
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
for patch in scripts/web.d/qt-patches/*.patch; do
    header=$(sed -n '/^--- /q;p' "$patch")
    missing=""
    for field in Author Forwarded Applies-to Unneeded-from; do
        echo "$header" | grep -q "^$field: ." || missing="$missing $field"
    done
    # A first line saying what it does, and a paragraph saying why.
    [ "$(echo "$header" | grep -c '^[^:]*$')" -ge 3 ] || missing="$missing description"
    if [ -n "$missing" ]; then
        echo "FAIL $(basename "$patch") lacks:$missing"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "ok   every patch says what, why, by whom, whether offered, against what and until when"
exit "$failed"
