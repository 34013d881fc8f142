#!/bin/sh
# The release zip holds the fat plug-in folder, the install text and zrf for both systems,
# and its binaries are byte for byte the ones the suites tested.
#
#   check-package.sh ZIP LINUX_MANIFEST WINDOWS_MANIFEST
set -eu
zip=$1 linux=$2 windows=$3
if [ ! -f "$zip" ]; then
    echo "no $zip: make package writes it (make test does it first)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"

expected="ZephraneRecorder/
ZephraneRecorder/64/
ZephraneRecorder/64/lin.xpl
ZephraneRecorder/64/win.xpl
ZephraneRecorder/INSTALL.txt
ZephraneRecorder/zrf
ZephraneRecorder/zrf.exe"
found=$(cd "$work" && find . -mindepth 1 | sed 's|^\./||; s|$||' | while read -r p; do
    if [ -d "$work/$p" ]; then echo "$p/"; else echo "$p"; fi
done | sort)
if [ "$found" != "$expected" ]; then
    echo "the zip's layout differs:" >&2
    echo "expected:" >&2; echo "$expected" >&2
    echo "found:" >&2; echo "$found" >&2
    exit 1
fi

tested() {   # the path a build's manifest gives for a file
    sed -n "s|^$2=||p" "$1"
}
status=0
for pair in "$linux lin.xpl 64/lin.xpl" "$linux zrf zrf" "$windows win.xpl 64/win.xpl" "$windows zrf.exe zrf.exe"; do
    set -- $pair
    built=$(tested "$1" "$2")
    if ! cmp -s "$built" "$work/ZephraneRecorder/$3"; then
        echo "ZephraneRecorder/$3 is not the tested $built" >&2
        status=1
    fi
done
if [ ! -x "$work/ZephraneRecorder/zrf" ]; then
    echo "ZephraneRecorder/zrf is not executable once unpacked" >&2
    status=1
fi
"$work/ZephraneRecorder/zrf" --help >/dev/null || { echo "the packed zrf does not run" >&2; status=1; }
grep -q "Resources/plugins/" "$work/ZephraneRecorder/INSTALL.txt" || { echo "INSTALL.txt says nothing of where to unpack" >&2; status=1; }
[ $status -eq 0 ] && echo "package layout and binaries as tested"
exit $status
