#!/bin/sh
# strip-binary.sh OBJCOPY BINARY SHIPPED DEBUG
#
# How a tested binary becomes the one shipped: its debug information goes to DEBUG, and
# SHIPPED is BINARY without symbols or debug information, with a debug link naming DEBUG's
# file and its checksum (gdb, and addr2line with the file beside it, find it by that link).
# make package and the package check both make a shipped binary this way, so the check can
# compare byte for byte.
set -eu
objcopy=$1 binary=$2 shipped=$3 debug=$4
# objcopy stamps a PE file it writes with the time of day, or with SOURCE_DATE_EPOCH when set:
# both outputs keep the link time of the tested binary, so stripping again gives the same bytes.
if [ "$(head -c 2 "$binary")" = MZ ]; then
    # The PE header's offset at 0x3c; its link time 8 bytes into the COFF header after "PE\0\0".
    pe=$(od -An -tu4 --endian=little -j 60 -N 4 "$binary" | tr -d ' ')
    SOURCE_DATE_EPOCH=$(od -An -tu4 --endian=little -j $((pe + 8)) -N 4 "$binary" | tr -d ' ')
    export SOURCE_DATE_EPOCH
fi
"$objcopy" --only-keep-debug "$binary" "$debug"
"$objcopy" --strip-all --add-gnu-debuglink="$debug" "$binary" "$shipped"
