#!/usr/bin/env bash
# windows-test.sh JOBS BUILD...: the Windows builds' suites under wine, on the display this runs
# on, all in one wine prefix. One wine server serves the whole run, its services started here
# with their output going nowhere: services started by a test would inherit that test's output,
# and ctest would wait for them to end before it counted the test as done.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$1
shift
export WINEPREFIX=${WINEPREFIX:-$root/build-wine}
export WINEDEBUG=${WINEDEBUG:--all}
"$root/tools/wine-run.sh" || exit 1  # makes the prefix ready
wineserver -k 2>/dev/null  # one left from a run on another display
wineserver -p
"$root/tools/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1
status=0
for build in "$@"; do
    ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1
done
wineserver -k
exit $status
