#!/usr/bin/env bash
# The plug-in reaches the SDK through platform/XPlaneSdk.h only, so a build against the
# genuine headers (XPLANE_SDK_DIR) sees each declaration once. Checks that no other file
# includes the project's own declarations, then builds the plug-in with XPLANE_SDK_DIR set to
# stand-in headers of the genuine names (each brings in the project's declarations; nothing of
# the SDK itself) and checks the binary like any other. The stand-ins test XPLM and XPWIDGETS,
# which only the simulator's side defines, as the genuine headers do: the build must still be
# warning-free, so the SDK's folders have to be system include paths.
# usage: check-sdk-door.sh <source dir> <work dir>
set -euo pipefail
src=$1
work=$2

strays=$(grep -rln 'xpsdk/' "$src/src" --include='*.cpp' --include='*.h' | grep -v "^$src/src/platform/" || true)
if [ -n "$strays" ]; then
  echo "These files include the SDK declarations directly instead of platform/XPlaneSdk.h:" >&2
  echo "$strays" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/sdk/CHeaders/XPLM" "$work/sdk/CHeaders/Widgets"
for h in XPLMDefs XPLMDataAccess XPLMDisplay XPLMGraphics XPLMMenus XPLMPlanes XPLMPlugin XPLMProcessing XPLMUtilities; do
  printf '#pragma once\n#if XPLM\n#endif\n#include "xpsdk/XplmCore.h"\n' > "$work/sdk/CHeaders/XPLM/$h.h"
done
for h in XPWidgetDefs XPWidgets XPStandardWidgets XPUIGraphics XPWidgetUtils; do
  printf '#pragma once\n#if XPWIDGETS\n#endif\n#include "xpsdk/XpWidgetLibrary.h"\n' > "$work/sdk/CHeaders/Widgets/$h.h"
done
cmake -S "$src" -B "$work/build" -G Ninja -DZR_BUILD_TESTS=OFF -DXPLANE_SDK_DIR="$work/sdk" > "$work/configure.log"
grep -q 'ZR_GENUINE_SDK' "$work/build/build.ninja" || { echo "XPLANE_SDK_DIR did not switch to the genuine headers" >&2; exit 1; }
cmake --build "$work/build" > "$work/build.log" || { cat "$work/build.log" >&2; exit 1; }
if grep -q 'warning:' "$work/build.log"; then
  echo "the build through XPLANE_SDK_DIR warns:" >&2; grep 'warning:' "$work/build.log" >&2; exit 1
fi
"$(dirname "$0")/check-elf-plugin.sh" "$work/build/ZephraneRecorder/64/lin.xpl"
echo "the plug-in builds through XPLANE_SDK_DIR"
