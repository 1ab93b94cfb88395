#!/usr/bin/env bash
# windows-test.sh JOBS BUILD...: the Windows builds' suites under wine, on the display this runs
# on, all in one wine prefix. One wine server, with its services and desktop on this display,
# serves every suite and ends with them, so no suite finds a server whose desktop belonged to a
# display that has gone.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$1
shift
export WINEPREFIX=${WINEPREFIX:-$root/build-wine}
export WINEDEBUG=${WINEDEBUG:--all}
"$root/tools/wine-run.sh" || exit 1  # makes the prefix ready
wineserver -k 2>/dev/null  # one left from a run on another display
# It outlives a short pause between suites, and ends with this script or soon after it.
wineserver -p30
trap 'wineserver -k 2>/dev/null' EXIT
"$root/tools/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1
status=0
for build in "$@"; do
    ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1
done
exit $status
