#!/usr/bin/env bash
# The plug-in's folders and modules depend one way:
#   shell -> autorecord -> run -> mainwindow safetynet indicator -> recording -> dialogs
#         -> listbox batch settings widgets -> text files -> platform
# Reads every quoted include of src/ and fails on an include that runs back up the chain, on a
# circle between folders, or on a circle between modules (a .h/.cpp pair counts as one module,
# so a.cpp including b.h and b.cpp including a.h is a circle).
# usage: check-folder-order.sh <source dir>
set -euo pipefail
src=$1/src
source "$(dirname "$0")/circles.sh"

rank() {
  case $1 in
    shell) echo 0 ;;
    autorecord) echo 1 ;;
    run) echo 2 ;;
    mainwindow|safetynet|indicator) echo 3 ;;
    recording) echo 4 ;;
    dialogs) echo 5 ;;
    listbox|batch|settings|widgets) echo 6 ;;
    text|files) echo 7 ;;
    platform) echo 8 ;;
    *) echo "unknown" ;;
  esac
}

# "module included-module" for every quoted include of a header of src/, modules without their
# extension (run/Sampler); the SDK's own headers are outside the chain.
module_edges=$(cd "$src" && grep -rHo '^#include "[a-z]*/[A-Za-z0-9_]*\.h"' --include='*.cpp' --include='*.h' . |
               sed -E 's#^\./([a-z]+/[A-Za-z0-9_]+)\.(cpp|h):\#include "([a-z]+/[A-Za-z0-9_]+)\.h"#\1 \3#' |
               awk '$1 != $2 && $2 !~ /^xpsdk\//' | sort -u)
edges=$(folder_edges <<< "$module_edges")

failed=0
while read -r from to; do
  [ -n "$from" ] || continue
  rf=$(rank "$from"); rt=$(rank "$to")
  if [ "$rf" = unknown ] || [ "$rt" = unknown ]; then
    echo "FAIL: $from -> $to: a folder without a place in the chain (add it to $0)"; failed=1; continue
  fi
  if [ "$rf" -gt "$rt" ]; then
    echo "FAIL: $from includes $to, back up the chain:"
    (cd "$src" && grep -rln "#include \"$to/" "$from" | sed 's/^/    /')
    failed=1
  fi
done <<< "$edges"

circles folders "$edges" || failed=1
circles modules "$module_edges" || failed=1
[ $failed -eq 0 ] && echo "folders and modules depend one way: $(wc -l <<< "$module_edges") module-to-module includes checked"
exit $failed
