#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks the desktop integration.
# Usage: check-install.sh BUILD_DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

failures=0
expect() {
    if [ -e "$prefix/$1" ]; then echo "ok   $1"; else echo "FAIL $1 missing"; failures=$((failures + 1)); fi
}
expect bin/ecg-axis
expect share/applications/ecg-axis.desktop
for size in 16 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/ecg-axis.png"
    actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/ecg-axis.png")
    [ "$actual" = "${size}x${size}" ] || { echo "FAIL icon $size is $actual"; failures=$((failures + 1)); }
done

desktop="$prefix/share/applications/ecg-axis.desktop"
grep -q '^Categories=.*Education;' "$desktop" || { echo "FAIL no Education category"; failures=$((failures + 1)); }
grep -q '^Categories=.*MedicalSoftware;' "$desktop" || { echo "FAIL no MedicalSoftware category"; failures=$((failures + 1)); }
grep -q '^Name=Электрическая ось сердца$' "$desktop" || { echo "FAIL Russian name"; failures=$((failures + 1)); }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" && echo "ok   desktop-file-validate"
fi
exit "$failures"
