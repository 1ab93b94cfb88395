#!/bin/bash
# A real Ctrl+C (SIGINT) in the middle of an upload on the built-in bus (2 ms a call): status
# 130, "Upload aborted.", and the file holds the header and whole rows only.
prog=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
set -m  # so the background program does not start with SIGINT ignored
"$prog" upload FV-101 "$dir/out.sig" --yes >"$dir/out" 2>"$dir/err" &
pid=$!
for _ in $(seq 1 200); do
    [ -f "$dir/out.sig" ] && [ "$(wc -l <"$dir/out.sig")" -gt 20 ] && break
    sleep 0.05
done
kill -INT "$pid"
wait "$pid"
rc=$?
rows=$(($(wc -l <"$dir/out.sig") - 6))
fail() { echo "$1"; cat "$dir/err"; exit 1; }
[ "$rc" -eq 130 ] || fail "exit $rc"
[ "$(cat "$dir/out")" = "Upload aborted." ] || fail "standard output: $(cat "$dir/out")"
[ "$rows" -gt 0 ] && [ "$rows" -lt 400 ] || fail "$rows rows"
[ "$(tail -c 2 "$dir/out.sig" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "a piece of a row"
awk -v n="$rows" 'NR > 6 && gsub(/,/, ",") != 4 { bad = 1 } END { exit bad }' "$dir/out.sig" ||
    fail "a row without its five fields"
grep -q "keeps the first $rows of 400 samples" "$dir/err" || fail "no word of the rows kept"

# Started with SIGINT ignored, as a script's background job is, the program keeps ignoring it.
set +m
rm -f "$dir/out.sig"
sh -c '"$1" upload FV-101 "$2" --yes --quiet 2>/dev/null & pid=$!
       sleep 0.2; kill -INT $pid; wait $pid' sh "$prog" "$dir/out.sig"
rc=$?
[ "$rc" -eq 0 ] || fail "ignored SIGINT: exit $rc"
[ "$(wc -l <"$dir/out.sig")" -eq 406 ] || fail "ignored SIGINT: $(wc -l <"$dir/out.sig") lines"
