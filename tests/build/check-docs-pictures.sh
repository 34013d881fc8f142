#!/bin/sh
# check-docs-pictures.sh SOURCE_DIR MADE_DIR
#
# The README's pictures are what the demo makes today: docs/ holds exactly the pictures the
# demo wrote into MADE_DIR (its output's docs/, with Chromium's picture of its report), byte for byte, and every picture the README
# shows is one of them. The save-file dialog's rows come in the file system's directory order,
# the same wherever this workplace's machines were cloned from.
set -eu
source=$1 made=$2
docs=$source/docs
status=0
fail() { echo "FAIL: $*"; status=1; }
refresh="ctest --test-dir build/linux -R docs_, then cp $made/* docs/"

[ -d "$made" ] || { echo "FAIL: $made does not exist: the demo did not run"; exit 1; }
for picture in "$made"/*; do
    name=$(basename "$picture")
    if [ ! -f "$docs/$name" ]; then
        fail "docs/$name is missing: the demo makes it ($refresh)"
    elif ! cmp -s "$picture" "$docs/$name"; then
        fail "docs/$name is stale: the demo now makes $picture ($refresh)"
    fi
done
for picture in "$docs"/*; do
    name=$(basename "$picture")
    [ -f "$made/$name" ] || fail "docs/$name is no picture the demo makes: remove it, or make the demo write it"
done
for name in $(sed -n 's/.*](docs\/\([^)]*\)).*/\1/p' "$source/README.md"); do
    [ -f "$made/$name" ] || fail "README.md shows docs/$name, which the demo does not make"
done
[ $status -eq 0 ] && echo "docs/ holds the pictures the demo made, as it made them"
exit $status
