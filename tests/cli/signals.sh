#!/bin/bash
# Signals and pipes against a real nemra-cli on the built-in bus (2 ms a call). Each stop
# signal in the middle of an upload: its status, "Upload aborted.", the header and whole rows
# only, the rows kept named. A reader that has gone, a closed standard output and the file size
# limit: status 6 with the system's reason, the file's rows whole.
prog=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; cat "$dir/err" 2>/dev/null; exit 1; }

# The header and whole rows of five fields, ending in CR LF; prints the number of rows.
whole_rows() {
    [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$1: a piece of a row"
    awk 'NR > 6 && gsub(/,/, ",") != 4 { bad = 1 } END { exit bad }' "$1" ||
        fail "$1: a row without its five fields"
    echo $(($(wc -l <"$1") - 6))
}

set -m  # so the background program does not start with SIGINT ignored
# signal  status  how the message names it
while read -r signal status named; do
    rm -f "$dir/out.sig"
    "$prog" upload FV-101 "$dir/out.sig" --yes >"$dir/out" 2>"$dir/err" &
    pid=$!
    for _ in $(seq 1 200); do
        [ -f "$dir/out.sig" ] && [ "$(wc -l <"$dir/out.sig")" -gt 20 ] && break
        sleep 0.05
    done
    kill "-$signal" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq "$status" ] || fail "$signal: exit $rc"
    [ "$(cat "$dir/out")" = "Upload aborted." ] || fail "$signal: standard output: $(cat "$dir/out")"
    rows=$(whole_rows "$dir/out.sig") || exit 1
    [ "$rows" -gt 0 ] && [ "$rows" -lt 400 ] || fail "$signal: $rows rows"
    grep -q "interrupted${named:+ $named}; $dir/out.sig keeps the first $rows of 400 samples" "$dir/err" ||
        fail "$signal: no word of the rows kept"
done <<'CASES'
INT 130
TERM 143 by SIGTERM
HUP 129 by SIGHUP
CASES

# Started with SIGINT ignored, as a script's background job is, the program keeps ignoring it.
set +m
rm -f "$dir/out.sig"
sh -c '"$1" upload FV-101 "$2" --yes --quiet 2>/dev/null & pid=$!
       sleep 0.2; kill -INT $pid; wait $pid' sh "$prog" "$dir/out.sig"
rc=$?
[ "$rc" -eq 0 ] || fail "ignored SIGINT: exit $rc"
[ "$(wc -l <"$dir/out.sig")" -eq 406 ] || fail "ignored SIGINT: $(wc -l <"$dir/out.sig") lines"

# Where standard output goes, and what the program then says and ends with.
while read -r name reason; do
    rm -f "$dir/out.sig"
    case $name in
        gone-reader) "$prog" upload FV-101 "$dir/out.sig" --yes 2>"$dir/err" | true
                     rc=${PIPESTATUS[0]} ;;
        closed) "$prog" upload FV-101 "$dir/out.sig" --yes 2>"$dir/err" >&-
                rc=$? ;;
        round-gone-reader) mkdir -p "$dir/round" && rm -f "$dir/round/"*
                           "$prog" upload --all "$dir/round" --yes --incomplete 2>"$dir/err" | true
                           rc=${PIPESTATUS[0]} ;;
    esac
    [ "$rc" -eq 6 ] || fail "$name: exit $rc"
    grep -q "^nemra-cli: standard output could not be written: $reason\$" "$dir/err" ||
        fail "$name: no reason"
    if [ "$name" = round-gone-reader ]; then
        [ "$(ls "$dir/round" | wc -l)" -eq 3 ] || fail "$name: $(ls "$dir/round")"
    else
        [ "$(whole_rows "$dir/out.sig")" -eq 400 ] || fail "$name: not every row"
        # Nothing meant for standard output went into the file in its place.
        ! grep -q "Upload" "$dir/out.sig" || fail "$name: a status line in the file"
    fi
done <<'CASES'
gone-reader Broken pipe
closed Bad file descriptor
round-gone-reader Broken pipe
CASES

# The file size limit (in blocks of 1024 bytes): the full disk's path, whole rows only.
rm -f "$dir/out.sig"
(ulimit -f 8; "$prog" upload FV-101 "$dir/out.sig" --yes >"$dir/out" 2>"$dir/err")
rc=$?
[ "$rc" -eq 6 ] || fail "file size limit: exit $rc"
grep -q "^Error writing $dir/out.sig: File too large. Upload will abort.\$" "$dir/err" ||
    fail "file size limit: no message"
rows=$(whole_rows "$dir/out.sig") || exit 1
[ "$rows" -gt 0 ] && [ "$rows" -lt 400 ] || fail "file size limit: $rows rows"
[ "$(cat "$dir/out")" = "Upload aborted." ] || fail "file size limit: $(cat "$dir/out")"
exit 0
