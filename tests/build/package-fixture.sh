#!/bin/sh
# package-fixture.sh CMAKE SOURCE_DIR LINUX_BUILD WINDOWS_BUILD OUT
#
# Writes the release zip for the package check, as make package does. The zip needs both
# builds; without the Windows one beside this build (a plain make linux) there is nothing to
# pack, and the test is skipped (exit 77) and says why.
set -eu
cmake=$1 source=$2 linux=$3 windows=$4 out=$5
if [ ! -f "$windows/package-files.txt" ]; then
    echo "skipped: no Windows build in $windows (make windows, or make package), so no release zip to write and check"
    exit 77
fi
exec "$cmake" -DLINUX_BUILD="$linux" -DWINDOWS_BUILD="$windows" -DOUT="$out" -P "$source/cmake/Package.cmake"
