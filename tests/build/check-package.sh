#!/bin/sh
# check-package.sh ZIP DEBUG_DIR LINUX_MANIFEST WINDOWS_MANIFEST
#
# The release zip as a pilot unpacks it: the plug-in folder, the tool for both systems and the
# texts, nothing else; each binary is the tested one stripped (made again from it the way make
# package does, and compared byte for byte), its debug information in DEBUG_DIR; the shipped
# plug-ins still pass the plug-in checks and load on the oldest Linux supported; the texts open
# in Notepad; the zip's version is the one the plug-in states. Skipped (exit 77) when there is
# no Windows build, as then no zip can be made.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
zip=$1 debug=$2 linux=$3 windows=$4
if [ ! -f "$windows" ]; then
    echo "skipped: no Windows build ($windows is missing), so no release zip to check"
    exit 77
fi
if [ ! -f "$zip" ]; then
    echo "FAIL: no $zip: make package writes it" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/unpacked"
folder=$work/unpacked/ZephraneRecorder
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

expected="ZephraneRecorder/
ZephraneRecorder/64/
ZephraneRecorder/64/lin.xpl
ZephraneRecorder/64/win.xpl
ZephraneRecorder/CHANGELOG.txt
ZephraneRecorder/INSTALL.txt
ZephraneRecorder/LICENSE.txt
ZephraneRecorder/NOTICES.txt
ZephraneRecorder/zrf
ZephraneRecorder/zrf.exe"
found=$(cd "$work/unpacked" && find . -mindepth 1 | sed 's|^\./||' | while read -r p; do
    if [ -d "$work/unpacked/$p" ]; then echo "$p/"; else echo "$p"; fi
done | LC_ALL=C sort)
if [ "$found" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
    fail "the zip's layout differs"
    echo "expected:" >&2; echo "$expected" >&2
    echo "found:" >&2; echo "$found" >&2
    exit 1
fi

# Each shipped binary is its tested one, stripped, and DEBUG_DIR holds that one's debug part.
linux_objcopy=objcopy
windows_objcopy=x86_64-w64-mingw32-objcopy
tested() { sed -n "s|^$2=||p" "$1"; }
for row in "$linux lin.xpl 64/lin.xpl $linux_objcopy" "$linux zrf zrf $linux_objcopy" \
           "$windows win.xpl 64/win.xpl $windows_objcopy" "$windows zrf.exe zrf.exe $windows_objcopy"; do
    set -- $row
    built=$(tested "$1" "$2")
    mkdir -p "$work/again"
    "$here/../../cmake/package/strip-binary.sh" "$4" "$built" "$work/again/$2" "$work/again/$2.debug"
    cmp -s "$work/again/$2" "$folder/$3" || fail "ZephraneRecorder/$3 is not the tested $built, stripped"
    cmp -s "$work/again/$2.debug" "$debug/$2.debug" || fail "$debug/$2.debug is not the debug information of the tested $built"
    size=$(wc -c <"$folder/$3")
    echo "ZephraneRecorder/$3: $size bytes, the tested $built stripped"
done

# The shipped, stripped binaries as X-Plane and an old Linux see them.
"$here/check-elf-plugin.sh" "$folder/64/lin.xpl" >/dev/null || fail "the shipped lin.xpl fails the plug-in check"
"$here/check-pe-plugin.sh" x86_64-w64-mingw32-objdump "$folder/64/win.xpl" >/dev/null || fail "the shipped win.xpl fails the plug-in check"
"$here/check-symbol-versions.sh" "$folder/64/lin.xpl" "$folder/zrf" || fail "a shipped Linux binary needs a newer system"
[ -x "$folder/zrf" ] || fail "ZephraneRecorder/zrf is not executable once unpacked"
"$folder/zrf" --help >/dev/null || fail "the packed zrf does not run"

# The zip is named by the version the plug-in states, and its changelog has that version.
version=$(basename "$zip" .zip | sed -n 's/^ZephraneRecorder-//p')
[ -n "$version" ] || fail "$zip is not named ZephraneRecorder-<version>.zip"
grep -aq "v$version" "$folder/64/lin.xpl" || fail "lin.xpl does not state version v$version"

# Text files: Windows line ends throughout, and each says what it is for.
for file in CHANGELOG.txt INSTALL.txt LICENSE.txt NOTICES.txt; do
    path=$folder/$file
    if tr -d '\r' <"$path" | cmp -s - "$path"; then
        fail "$file has no Windows line ends"
    elif [ "$(tr -cd '\n' <"$path" | wc -c)" != "$(tr -cd '\r' <"$path" | wc -c)" ]; then
        fail "$file mixes line ends"
    fi
done
while IFS='|' read -r file phrase; do
    [ -n "$file" ] || continue
    grep -qF -- "$phrase" "$folder/$file" || fail "$file does not say \"$phrase\""
done <<TABLE
INSTALL.txt|Resources/plugins/ZephraneRecorder/64/lin.xpl
INSTALL.txt|Resources/plugins/Zephrane/
INSTALL.txt|250,000 samples
INSTALL.txt|LOGFILE = 1
INSTALL.txt|zephrane/recorder/toggle
INSTALL.txt|zephrane/recorder/pop_out
INSTALL.txt|AUTORECORD = 0
CHANGELOG.txt|## $version
LICENSE.txt|MIT License
NOTICES.txt|CLI11
NOTICES.txt|GNU C Library
NOTICES.txt|mingw-w64
NOTICES.txt|GCC RUNTIME LIBRARY EXCEPTION
TABLE

[ $status -eq 0 ] && echo "$(basename "$zip"): layout, stripped binaries as tested, debug information, texts"
exit $status
