#!/usr/bin/env bash
# Runs one Windows program of the cross build under wine: the tests' emulator. Every run shares
# one prefix (WINEPREFIX, else build-wine/ in the source tree), set up once under a lock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

prepare_prefix() {
    wineboot --init >/dev/null 2>&1
    # No window manager here: without this wine waits about 2 s whenever a window closes.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # A crash ends the program with its exception code instead of waiting in a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.nemra-ready"
}

if [ ! -e "$WINEPREFIX/.nemra-ready" ]; then
    mkdir -p "$WINEPREFIX"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    [ -e "$WINEPREFIX/.nemra-ready" ] || prepare_prefix
    exec 9>&-
fi
# Wine's own helper processes (the server, services, the desktop) outlive the program and inherit
# its output. Were that ctest's pipes, ctest would wait for them after every test; so the server is
# started here detached, and the program writes into files that are passed on when it ends.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
# Without a program it only makes the prefix ready.
[ $# -eq 0 ] && exit 0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
rc=0
wine "$@" >"$out" 2>"$err" || rc=$?
cat "$out"
cat "$err" >&2
exit $rc
