#!/bin/sh
# nemra-cli where no libnifb.so can be found (a copy of it in a folder of its own): Connect's
# first message and the bus failure status, the same as the dialog's first message. A second
# argument runs it (wine for the Windows build, where the copy finds no nifb.dll beside it).
prog=$1
runner=${2:-}
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin" && cp "$prog" "$dir/bin/" || exit 1
LD_LIBRARY_PATH= $runner "$dir/bin/$(basename "$prog")" devices 2>"$dir/err" >/dev/null
rc=$?
err=$(tr -d '\r' <"$dir/err")
if [ "$rc" -ne 4 ] || [ "$err" != "OpenSession error" ]; then
    echo "exit $rc, standard error: $err"
    exit 1
fi
