#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A PostgreSQL 15 server of the test run's own: "start STATE" makes a cluster in a new temporary
# folder and starts it on a Unix socket there (no TCP port, so runs side by side never meet),
# writing the folder's name to STATE; "stop STATE" stops it and removes the folder. initdb
# refuses to run as root, so under root the server runs as the unprivileged user nobody.
set -euo pipefail

action=${1:?start or stop}
state=${2:?state file}
bin=${NEMRA_PG_BIN:-/usr/lib/postgresql/15/bin}

# From /, which the server's user may enter whatever the test's folder allows.
as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@")
    else
        "$@"
    fi
}

case $action in
start)
    if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
        echo "pg-server: no PostgreSQL 15 server in $bin: install postgresql-15 (tools/packages.txt)" >&2
        exit 1
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/nemra-pg.XXXXXX")
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$dir"
    fi
    if ! as_server "$bin/initdb" -D "$dir/data" -U nemra -A trust -E UTF8 --locale=C --no-sync \
        >"$dir/initdb.log" 2>&1; then
        echo "pg-server: initdb failed:" >&2
        cat "$dir/initdb.log" >&2
        rm -rf "$dir"
        exit 1
    fi
    # fsync off by default: the test server's data need not outlive a crash; the benchmark
    # turns it on (NEMRA_PG_FSYNC=on) to measure a server as a plant runs it.
    if ! as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -c listen_addresses= -c fsync=${NEMRA_PG_FSYNC:-off} -c max_connections=200" start >/dev/null; then
        echo "pg-server: the server did not start:" >&2
        cat "$dir/server.log" >&2
        rm -rf "$dir"
        exit 1
    fi
    echo "$dir" >"$state"
    echo "pg-server: PostgreSQL running on the socket in $dir"
    ;;
stop)
    [ -f "$state" ] || exit 0
    dir=$(cat "$state")
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir" "$state"
    ;;
*)
    echo "pg-server: start or stop, not $action" >&2
    exit 2
    ;;
esac
