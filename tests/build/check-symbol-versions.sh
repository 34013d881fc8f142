#!/bin/sh
# check-symbol-versions.sh BINARY...
#
# The Linux binaries a pilot receives must load on glibc 2.27 with libstdc++ GLIBCXX_3.4.25
# (Ubuntu 18.04, gcc 8) and newer. Each symbol a binary takes from a shared library carries the
# version it was bound to at the link (readelf --dyn-syms: stat@GLIBC_2.33); a loader whose
# library lacks that version refuses the whole binary. This check reads those versions and
# names every symbol bound newer than the oldest system supported. A statically linked binary
# takes nothing from shared libraries and passes.
set -eu
. "$(dirname "$0")/symbols.sh"
READELF=${READELF:-readelf}

# The newest version of each library on the oldest system supported.
limits='GLIBC 2.27
GLIBCXX 3.4.25
CXXABI 1.3.11
GCC 7.0.0'

# version_newer A B: A is a later version than B (dotted numbers).
version_newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

for binary in "$@"; do
    need_file "$binary"
    if ! "$READELF" -d "$binary" | grep -q '(NEEDED)'; then
        echo "$binary: statically linked, needs no shared library"
        continue
    fi
    # Undefined symbols with their versions, as "name family version".
    needed=$("$READELF" -W --dyn-syms "$binary" | awk '$7 == "UND" && $8 ~ /@/ {
        split($8, part, "@"); sub(/^@/, "", part[2])
        n = split(part[2], tag, "_")
        if (n >= 2) print part[1], tag[1], tag[n] }' | sort -u)
    newer=$(printf '%s\n' "$needed" | while read -r name family version; do
        [ -n "$name" ] || continue
        limit=$(printf '%s\n' "$limits" | awk -v f="$family" '$1 == f { print $2 }')
        if [ -z "$limit" ]; then
            echo "$name@${family}_$version (a library this check does not know)"
        elif version_newer "$version" "$limit"; then
            echo "$name@${family}_$version (newest allowed: ${family}_$limit)"
        fi
    done)
    if [ -n "$newer" ]; then
        check_fail "$binary needs symbol versions newer than glibc 2.27 / GLIBCXX_3.4.25 provide" "$newer"
    else
        echo "$binary: every versioned symbol it needs is in glibc 2.27 and GLIBCXX_3.4.25"
    fi
done
exit $check_failed
