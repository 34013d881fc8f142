#!/usr/bin/env bash
# The plug-in's folders depend one way:
#   shell -> recording <-> dialogs -> listbox batch settings widgets -> text files -> platform
# Reads every quoted include of src/ and fails on an include that runs back up the chain, or on
# any circle between folders other than the main window and the save-file dialog's pair.
# usage: check-folder-order.sh <source dir>
set -euo pipefail
src=$1/src

rank() {
  case $1 in
    shell) echo 0 ;;
    recording|dialogs) echo 1 ;;
    listbox|batch|settings|widgets) echo 2 ;;
    text|files) echo 3 ;;
    platform) echo 4 ;;
    *) echo "unknown" ;;
  esac
}

edges=$(cd "$src" && grep -rHo '#include "[a-z]*/' --include='*.cpp' --include='*.h' . |
        sed -E 's#^\./([a-z]+)/.*:\#include "([a-z]+)/#\1 \2#' | awk '$1 != $2 && $2 != "xpsdk"' | sort -u)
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

# Circles inside one level: tsort reports them; the recording/dialogs pair is the one allowed.
loops=$(grep -v -E '^(recording dialogs|dialogs recording)$' <<< "$edges" | tsort 2>&1 >/dev/null || true)
if [ -n "$loops" ]; then
  echo "FAIL: folders in a circle:"; echo "$loops" | sed 's/^/    /'; failed=1
fi
[ $failed -eq 0 ] && echo "folders depend one way: $(wc -l <<< "$edges") folder-to-folder includes checked"
exit $failed
