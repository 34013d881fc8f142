#!/usr/bin/env bash
# The modules of a tree outside src/ (the simulated X-Plane in host/, the programs in tools/)
# depend one way; src/ has its folder chain and module check of its own (check-folder-order.sh).
# A module is a header and the source files named after it (Menus.h, Menus.cpp; a platform's
# Foo_windows.cpp belongs to Foo.h), wherever in the tree they lie; so no two headers of one
# tree may share a name. Reads every quoted include of the tree's own headers and fails on a
# circle of modules.
# usage: check-modules.sh <source dir> <tree>...   (tree: host, tools)
set -euo pipefail
source_dir=$1; shift

module() { sed -E 's#.*/##; s#\.(h|cpp)$##; s#_(windows|linux|posix)$##' <<< "$1"; }

failed=0
for tree in "$@"; do
  root=$source_dir/$tree
  twins=$(cd "$root" && find . -name '*.h' | sed 's#.*/##' | sort | uniq -d)
  if [ -n "$twins" ]; then
    echo "FAIL: headers of the same name in $tree/, so one cannot tell their modules apart:"
    for name in $twins; do (cd "$root" && find . -name "$name" | sed 's/^/    /'); done
    failed=1
  fi
  # Only the tree's own headers make its modules: the plug-in's, the SDK's and the test
  # support's lie outside it.
  own=$(cd "$root" && find . -name '*.h' | sed 's#.*/##; s#\.h$##' | sort -u)
  edges=$(cd "$root" && grep -rHo '#include "[A-Za-z0-9_/]*\.h"' --include='*.cpp' --include='*.h' . |
          sed -E 's#:\#include "(.*)"$# \1#' |
          while read -r file header; do echo "$(module "$file") $(module "$header")"; done |
          awk -v own="$own" 'BEGIN { n = split(own, names, "\n"); for (i = 1; i <= n; i++) mine[names[i]] = 1 }
                             $1 != $2 && ($2 in mine)' | sort -u)

  loops=$(tsort <<< "$edges" 2>&1 >/dev/null || true)
  if [ -n "$loops" ]; then
    echo "FAIL: $tree/ modules in a circle:"; echo "$loops" | sed 's/^/    /'; failed=1
  fi
  [ $failed -eq 0 ] && echo "$tree/ modules depend one way: $(grep -c . <<< "$edges") module-to-module includes checked"
done
exit $failed
