#!/bin/sh
# Runs a Windows program headless under wine and passes its exit code through.
#
#   wine-run.sh [--prefix DIR] program.exe [args...]
#   wine-run.sh [--prefix DIR] --init      create the prefix (if needed) and return
#   wine-run.sh [--prefix DIR] --stop      stop the prefix's wineserver
#
# The prefix belongs to the build folder (CMake passes --prefix <build>/wineprefix), so a
# build never touches ~/.wine and removing the build folder removes every trace. ctest runs
# tests in parallel: the first run creates the prefix under a lock, the others wait for it.
set -eu

prefix=${ZR_WINEPREFIX:-}
if [ "${1:-}" = "--prefix" ]; then
    prefix=$2
    shift 2
fi
if [ -z "$prefix" ]; then
    echo "wine-run.sh: no prefix (pass --prefix DIR or set ZR_WINEPREFIX)" >&2
    exit 2
fi
if [ $# -eq 0 ]; then
    echo "usage: wine-run.sh [--prefix DIR] program.exe [args...] | --init | --stop" >&2
    exit 2
fi

# Debian's `wine` is a wrapper that prefers a 32-bit loader it may not have; wine64 is the
# loader our 64-bit programs need, on PATH on some releases and only in /usr/lib/wine on others.
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$candidate
        break
    fi
done
if [ -z "$wine" ]; then
    echo "wine-run.sh: no wine found; install the packages wine64 and wine" >&2
    exit 127
fi
case "$wine" in
/*) export WINELOADER="$wine" ;;   # what Debian's wrapper would set for child processes
esac
wineserver=
for candidate in wineserver /usr/lib/wine/wineserver64; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wineserver=$candidate
        break
    fi
done

mkdir -p "$(dirname "$prefix")"
WINEPREFIX=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
WINEDEBUG=-all
# No .NET or Gecko installer dialogs while the prefix is made; nothing here needs them.
WINEDLLOVERRIDES="mscoree,mshtml="
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH

ready=$WINEPREFIX/.zr-ready
make_prefix() {
    [ -f "$ready" ] && return 0
    (
        flock 9
        if [ ! -f "$ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1 || {
                echo "wine-run.sh: wineboot failed to create $WINEPREFIX" >&2
                exit 1
            }
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

case "$1" in
--init)
    make_prefix
    exit 0
    ;;
--stop)
    if [ -d "$WINEPREFIX" ] && [ -n "$wineserver" ]; then
        "$wineserver" -k 2>/dev/null || true
    fi
    exit 0
    ;;
esac

make_prefix

program=$1
shift
# Our own opengl32.dll (the host's recorder of gl* calls) sits beside the program; wine
# would otherwise prefer its builtin one.
if [ -f "$(dirname "$program")/opengl32.dll" ]; then
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;opengl32=n,b"
fi

set +e
"$wine" "$program" "$@"
status=$?
set -e
exit $status
