#!/usr/bin/env bash
# Installs the Debian packages a make target needs, when any is missing.
#   scripts/bootstrap.sh demo   what make demo needs: the Linux build (plug-in, host, tests,
#                               benchmarks, zrf) and the demo's run
#   scripts/bootstrap.sh test   all of that, and what make test adds: the Windows cross-build
#                               and wine, the fuzzers' clang, the consumers zrf's exports are
#                               opened with, unzip for the package check, and strace, which
#                               watches a Stop sync its copy before the rename, and Debian's
#                               chromium with python3-websocket, which open zrf's reports
# As root it installs them; otherwise it names them and stops.
set -euo pipefail

demo=(
  cmake ninja-build g++ make binutils
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev fonts-dejavu-core
  libcli11-dev libgeographiclib-dev
)
test=(
  "${demo[@]}"
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine64 wine
  gpsbabel libxml2-utils librsvg2-bin python3-shapely zip unzip strace
  chromium python3-websocket
)

case "${1:-test}" in
  demo) packages=("${demo[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 demo|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
