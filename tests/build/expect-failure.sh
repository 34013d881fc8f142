#!/bin/sh
# expect-failure.sh PATTERN... -- COMMAND [ARGS...]
#
# Passes when COMMAND fails and its output names every PATTERN: a check run on a binary made
# faulty on purpose must reject it and say why.
set -u
patterns=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    patterns="$patterns
$1"
    shift
done
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ $status -eq 0 ]; then
    echo "expect-failure: the check accepted a faulty binary: $*"
    exit 1
fi
result=0
for pattern in $patterns; do
    if ! printf '%s\n' "$output" | grep -q -- "$pattern"; then
        echo "expect-failure: the check's report does not name $pattern"
        result=1
    fi
done
exit $result
