#!/usr/bin/env bash
# The simulated X-Plane's modules depend one way. A module is a header and the source files
# named after it (Menus.h, Menus.cpp; a platform's Foo_windows.cpp belongs to Foo.h), wherever
# in host/ they lie, the public headers under include/xphost/ included; so no two headers may
# share a name. Reads every quoted include of host/ and fails on a circle of modules.
# usage: check-host-modules.sh <source dir>
set -euo pipefail
host=$1/host

module() { sed -E 's#.*/##; s#\.(h|cpp)$##; s#_(windows|linux|posix)$##' <<< "$1"; }

failed=0
twins=$(cd "$host" && find . -name '*.h' | sed 's#.*/##' | sort | uniq -d)
if [ -n "$twins" ]; then
  echo "FAIL: headers of the same name, so one cannot tell their modules apart:"
  for name in $twins; do (cd "$host" && find . -name "$name" | sed 's/^/    /'); done
  failed=1
fi

edges=$(cd "$host" && grep -rHo '#include "[A-Za-z0-9_/]*\.h"' --include='*.cpp' --include='*.h' . |
        grep -v ':#include "xpsdk/' | sed -E 's#:\#include "(.*)"$# \1#' |
        while read -r file header; do echo "$(module "$file") $(module "$header")"; done |
        awk '$1 != $2' | sort -u)

loops=$(tsort <<< "$edges" 2>&1 >/dev/null || true)
if [ -n "$loops" ]; then
  echo "FAIL: host modules in a circle:"; echo "$loops" | sed 's/^/    /'; failed=1
fi
[ $failed -eq 0 ] && echo "host modules depend one way: $(wc -l <<< "$edges") module-to-module includes checked"
exit $failed
