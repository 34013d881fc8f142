#!/bin/sh
# check-pe-host.sh OBJDUMP BIN_DIR SOURCE_DIR
#
# The simulated X-Plane on Windows: XPLM_64.dll implements every function of both export
# lists, XPWidgets_64.dll forwards exactly the widget list into it, and no program or DLL in
# BIN_DIR needs a mingw runtime DLL that a wine prefix (or a Windows machine) lacks.
set -eu
. "$(dirname "$0")/symbols.sh"
OBJDUMP=$1
bin=$2
src=$3
xplm=$bin/XPLM_64.dll
widgets=$bin/XPWidgets_64.dll
need_file "$xplm"
need_file "$widgets"

core=$(def_exports "$src/sdk/XPLM_64.def")
widget_names=$(def_exports "$src/sdk/XPWidgets_64.def")
host_exports=$(pe_exports "$xplm")
missing=$(only_in "$core
$widget_names" "$host_exports")
[ -z "$missing" ] || check_fail "XPLM_64.dll does not implement these SDK functions" "$missing"

forwarded=$("$OBJDUMP" -p "$widgets" | sed -n 's/.*Forwarder RVA -- XPLM_64\.\([A-Za-z0-9_]*\).*/\1/p' | sort -u)
widget_exports=$(pe_exports "$widgets")
missing=$(only_in "$widget_names" "$forwarded")
extra=$(only_in "$widget_exports" "$widget_names")
[ -z "$missing" ] || check_fail "XPWidgets_64.dll does not forward these to XPLM_64.dll" "$missing"
[ -z "$extra" ] || check_fail "XPWidgets_64.dll exports names sdk/XPWidgets_64.def does not list" "$extra"

for file in "$bin"/*.exe "$bin"/*.dll; do
    [ -f "$file" ] || continue
    runtime=$(pe_imported_dlls "$file" | grep -i '^lib.*\.dll$' || true)
    [ -z "$runtime" ] || check_fail "$(basename "$file") needs mingw runtime DLLs (link it with -static)" "$runtime"
done

[ $check_failed -eq 0 ] && echo "XPLM_64.dll implements both export lists; XPWidgets_64.dll forwards the widget list; no mingw runtime DLLs"
exit $check_failed
