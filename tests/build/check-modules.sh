#!/usr/bin/env bash
# The folders and modules of a tree outside src/ (the simulated X-Plane in host/, the programs
# in tools/) depend one way; src/ has its folder chain and module check of its own
# (check-folder-order.sh). A module is a header and the source files named after it (Menus.h,
# Menus.cpp; a platform's Foo_windows.cpp belongs to Foo.h), wherever in the tree they lie; so
# no two headers of one tree may share a name. Reads every quoted include of the tree's own
# headers and fails on a circle of folders (circles.sh says how folders are read) or of modules.
# usage: check-modules.sh <source dir> <tree>...   (tree: host, tools)
set -euo pipefail
source_dir=$1; shift
source "$(dirname "$0")/circles.sh"

module() { sed -E 's#.*/##; s#\.(h|cpp)$##; s#_(windows|linux|posix)$##' <<< "$1"; }

failed=0
for tree in "$@"; do
  root=$source_dir/$tree
  tree_failed=0
  twins=$(cd "$root" && find . -name '*.h' | sed 's#.*/##' | sort | uniq -d)
  if [ -n "$twins" ]; then
    echo "FAIL: headers of the same name in $tree/, so one cannot tell their modules apart:"
    for name in $twins; do (cd "$root" && find . -name "$name" | sed 's/^/    /'); done
    tree_failed=1
  fi
  # "file header" for each include of one of the tree's own headers, the header where it lies
  # (clock/FlightLoops.h, include/xphost/Datarefs.h): the plug-in's, the SDK's and the test
  # support's lie outside the tree.
  headers=$(cd "$root" && find . -name '*.h' | sed 's#^\./##')
  includes=$(cd "$root" && grep -rHo '#include "[A-Za-z0-9_/]*\.h"' --include='*.cpp' --include='*.h' . |
             sed -E 's#^\./##; s#:\#include "(.*)"$# \1#' |
             awk -v headers="$headers" '
               BEGIN { n = split(headers, h, "\n"); for (i = 1; i <= n; i++) { name = h[i]; sub(/.*\//, "", name); at[name] = h[i] } }
               { name = $2; sub(/.*\//, "", name); if (name in at) print $1, at[name] }')
  edges=$(while read -r file header; do echo "$(module "$file") $(module "$header")"; done <<< "$includes" |
          awk '$1 != $2' | sort -u)

  circles "$tree/ folders" "$(folder_edges <<< "$includes")" || tree_failed=1
  circles "$tree/ modules" "$edges" || tree_failed=1
  [ $tree_failed -eq 0 ] &&
    echo "$tree/ folders and modules depend one way: $(grep -c . <<< "$edges") module-to-module includes checked"
  [ $tree_failed -eq 0 ] || failed=1
done
exit $failed
