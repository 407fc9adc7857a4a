#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks the desktop integration:
# the desktop entry and the AppStream metainfo (both with their validators),
# the icons, and that the Debian package holds them.
# Usage: check-install.sh BUILD_DIR
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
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
# Russian is the untranslated default; English beside it.
for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[en\]=[A-Za-z]" "$desktop" || { echo "FAIL no English $key"; failures=$((failures + 1)); }
done
if desktop-file-validate "$desktop"; then
    echo "ok   desktop-file-validate"
else
    echo "FAIL desktop-file-validate"; failures=$((failures + 1))
fi

# The metainfo, with the desktop entry and icons it names: infos (hints) pass,
# warnings and errors fail.
if appstreamcli validate-tree --no-net "$prefix" >"$prefix/validate.log" 2>&1; then
    echo "ok   appstreamcli validate-tree"
else
    echo "FAIL appstreamcli validate-tree:"; sed 's/^/     /' "$prefix/validate.log"
    failures=$((failures + 1))
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/CMakeCache.txt")
python3 "$(dirname "$0")/check-metainfo.py" "$prefix" "$source_dir/resources/desktop/screenshots" "$version" ||
    failures=$((failures + $?))

# The Debian package holds what the install puts in place.
if cpack --config "$1/CPackConfig.cmake" -B "$prefix/deb" >"$prefix/cpack.log" 2>&1; then
    listed=$(dpkg-deb -c "$prefix"/deb/*.deb | awk '{ print $6 }')
    for file in $(cd "$prefix" && find bin share -type f | LC_ALL=C sort); do
        echo "$listed" | grep -qx "\./usr/$file" || { echo "FAIL $file not in the package"; failures=$((failures + 1)); }
    done
    echo "ok   the package lists $(echo "$listed" | grep -c '[^/]$') files"
else
    echo "FAIL cpack:"; tail -5 "$prefix/cpack.log"; failures=$((failures + 1))
fi
exit "$failures"
