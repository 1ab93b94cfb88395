#!/bin/sh
# nemra-cli where no libnifb.so can be found (a copy of it in a folder of its own): Connect's
# first message and the bus failure status, the same as the dialog's first message.
prog=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin" && cp "$prog" "$dir/bin/" || exit 1
err=$(LD_LIBRARY_PATH= "$dir/bin/nemra-cli" devices 2>&1 >/dev/null)
rc=$?
if [ "$rc" -ne 4 ] || [ "$err" != "OpenSession error" ]; then
    echo "exit $rc, standard error: $err"
    exit 1
fi
