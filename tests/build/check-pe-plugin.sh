#!/bin/sh
# check-pe-plugin.sh OBJDUMP PLUGIN.xpl
#
# What X-Plane on Windows needs of win.xpl: exactly the five XPlugin exports, and imports only
# from DLLs every Windows machine with X-Plane has. A mingw runtime DLL (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) would be missing on a user's machine and the load
# would fail with no message the user understands.
set -eu
. "$(dirname "$0")/symbols.sh"
OBJDUMP=$1
plugin=$2
need_file "$plugin"

entry_points='XPluginDisable
XPluginEnable
XPluginReceiveMessage
XPluginStart
XPluginStop'
allowed_dlls='KERNEL32.dll
msvcrt.dll
OPENGL32.dll
XPLM_64.dll
XPWidgets_64.dll'

exported=$(pe_exports "$plugin")
extra=$(only_in "$exported" "$entry_points")
missing=$(only_in "$entry_points" "$exported")
[ -z "$missing" ] || check_fail "$plugin does not export these entry points" "$missing"
[ -z "$extra" ] || check_fail "$plugin exports more than the five entry points" "$extra"

# Windows compares DLL names without regard to case; so does this check.
imported=$(pe_imported_dlls "$plugin")
unexpected=$(printf '%s\n' "$imported" | while read -r dll; do
    [ -n "$dll" ] || continue
    printf '%s\n' "$allowed_dlls" | grep -qixF "$dll" || echo "$dll"
done)
[ -z "$unexpected" ] || check_fail "$plugin imports from DLLs outside KERNEL32, msvcrt, OPENGL32, XPLM_64, XPWidgets_64" "$unexpected"
printf '%s\n' "$imported" | grep -qixF XPLM_64.dll ||
    check_fail "$plugin imports nothing from XPLM_64.dll: it was not linked against the SDK import library" ""

[ $check_failed -eq 0 ] && echo "$plugin: exports the five entry points; imports only from $(echo $imported)"
exit $check_failed
