#!/bin/sh
# check-pe-host.sh OBJDUMP BIN_DIR SOURCE_DIR
#
# The simulated X-Plane on Windows: XPLM_64.dll implements every function of both export
# lists and of the host's gl* subset, XPWidgets_64.dll and opengl32.dll forward exactly their
# lists into it, and no program or DLL in BIN_DIR needs a mingw runtime DLL that a wine prefix
# (or a Windows machine) lacks.
set -eu
. "$(dirname "$0")/symbols.sh"
OBJDUMP=$1
bin=$2
src=$3
xplm=$bin/XPLM_64.dll
widgets=$bin/XPWidgets_64.dll
need_file "$xplm"
need_file "$widgets"
need_file "$bin/opengl32.dll"

core=$(def_exports "$src/sdk/XPLM_64.def")
widget_names=$(def_exports "$src/sdk/XPWidgets_64.def")
gl_names=$(def_exports "$src/host/drawing/opengl32.def")
host_exports=$(pe_exports "$xplm")
missing=$(only_in "$core
$widget_names
$gl_names" "$host_exports")
[ -z "$missing" ] || check_fail "XPLM_64.dll does not implement these SDK and gl functions" "$missing"

# check_forwarder DLL DEF NAMES: the DLL forwards exactly NAMES (its .def) to XPLM_64.dll.
check_forwarder() {
    forwarded=$("$OBJDUMP" -p "$bin/$1" | sed -n 's/.*Forwarder RVA -- XPLM_64\.\([A-Za-z0-9_]*\).*/\1/p' | sort -u)
    exports=$(pe_exports "$bin/$1")
    missing=$(only_in "$3" "$forwarded")
    extra=$(only_in "$exports" "$3")
    [ -z "$missing" ] || check_fail "$1 does not forward these to XPLM_64.dll" "$missing"
    [ -z "$extra" ] || check_fail "$1 exports names $2 does not list" "$extra"
}
check_forwarder XPWidgets_64.dll sdk/XPWidgets_64.def "$widget_names"
check_forwarder opengl32.dll host/drawing/opengl32.def "$gl_names"

for file in "$bin"/*.exe "$bin"/*.dll; do
    [ -f "$file" ] || continue
    runtime=$(pe_imported_dlls "$file" | grep -i '^lib.*\.dll$' || true)
    [ -z "$runtime" ] || check_fail "$(basename "$file") needs mingw runtime DLLs (link it with -static)" "$runtime"
done

[ $check_failed -eq 0 ] && echo "XPLM_64.dll implements both export lists and the gl subset; XPWidgets_64.dll and opengl32.dll forward theirs; no mingw runtime DLLs"
exit $check_failed
