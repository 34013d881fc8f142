#!/bin/sh
# check-declared-exports.sh SOURCE_DIR
#
# The .def lists are what the Windows plug-in's import libraries and the host's forwarder are
# made from; a function declared but missing there fails only at link or load time on Windows,
# and a listed function nobody declares is dead weight. Both lists must equal the declarations.
set -eu
. "$(dirname "$0")/../tests/build/symbols.sh"
src=$1
decl=$src/sdk/include/xpsdk
for pair in XPLM_API:XPLM_64 WIDGET_API:XPWidgets_64; do
    macro=${pair%%:*}
    lib=${pair#*:}
    def=$src/sdk/$lib.def
    need_file "$def"
    declared=$(declared_functions "$macro" "$decl")
    listed=$(def_exports "$def")
    if [ -z "$declared" ]; then
        check_fail "no $macro declarations found in $decl" ""
        continue
    fi
    missing=$(only_in "$declared" "$listed")
    extra=$(only_in "$listed" "$declared")
    [ -z "$missing" ] || check_fail "declared with $macro but not exported by sdk/$lib.def" "$missing"
    [ -z "$extra" ] || check_fail "exported by sdk/$lib.def but not declared with $macro" "$extra"
    if ! grep -q "^LIBRARY $lib.dll\$" "$def"; then
        check_fail "sdk/$lib.def must name its DLL" "LIBRARY $lib.dll"
    fi
done
[ $check_failed -eq 0 ] && echo "export lists match the declarations"
exit $check_failed
