#!/bin/sh
# check-elf-plugin.sh [--runtime LIB]... PLUGIN.xpl
#
# What X-Plane on Linux needs of lin.xpl: it exports the five XPlugin entry points and nothing
# else (anything more can collide with another plug-in's symbols), and every symbol it leaves
# undefined is one X-Plane provides (XPLM*, XP*, gl*) or the C/C++ runtime does. A runtime
# symbol carries its library's version (@GLIBC_, @GLIBCXX_, @CXXABI_, @GCC_); anything else
# undefined is a function the plug-in calls but never defined, which X-Plane reports only as a
# failed load. --runtime adds a library whose exports count as runtime too: a sanitizer build
# binds malloc, strlen, operator new... to libasan without versions.
set -eu
. "$(dirname "$0")/symbols.sh"

runtimes=
while [ "${1:-}" = "--runtime" ]; do
    runtimes="$runtimes $2"
    shift 2
done
plugin=$1
need_file "$plugin"
NM=${NM:-nm}

entry_points='XPluginDisable
XPluginEnable
XPluginReceiveMessage
XPluginStart
XPluginStop'
exported=$("$NM" -D --defined-only "$plugin" | awk '{ print $NF }' | sort -u)
extra=$(only_in "$exported" "$entry_points")
missing=$(only_in "$entry_points" "$exported")
[ -z "$missing" ] || check_fail "$plugin does not export these entry points" "$missing"
[ -z "$extra" ] || check_fail "$plugin exports more than the five entry points (std:: templates keep default visibility under -fvisibility=hidden; a linker version script naming the five hides them)" "$extra"

runtime_names=
for lib in $runtimes; do
    need_file "$lib"
    runtime_names="$runtime_names
$("$NM" -D --defined-only "$lib" | awk '{ sub(/@.*/, "", $NF); print $NF }')"
done

undefined=$("$NM" -D --undefined-only "$plugin" | awk '{ print $NF }' | sort -u)
unexpected=$(printf '%s\n' "$undefined" | grep -v \
    -e '^XPLM[A-Z][A-Za-z0-9_]*$' -e '^XP[A-Z][A-Za-z0-9_]*$' -e '^gl[A-Z][A-Za-z0-9_]*$' \
    -e '@GLIBC_' -e '@GLIBCXX_' -e '@CXXABI_' -e '@GCC_' \
    -e '^__gmon_start__$' -e '^_ITM_deregisterTMCloneTable$' -e '^_ITM_registerTMCloneTable$' \
    -e '^__cxa_finalize$' || true)
if [ -n "$runtimes" ]; then
    unexpected=$(printf '%s\n' "$unexpected" | grep -v -e '^__asan_' -e '^__ubsan_' -e '^__lsan_' -e '^__sanitizer_' || true)
    unexpected=$(only_in "$unexpected" "$runtime_names")
fi
[ -z "$unexpected" ] || check_fail "$plugin leaves symbols undefined that neither X-Plane nor the runtime provides" "$unexpected"

[ $check_failed -eq 0 ] && echo "$plugin: exports the five entry points; every undefined symbol is X-Plane's or the runtime's"
exit $check_failed
