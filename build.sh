#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The front door on a bare Debian 12, where make may be missing too: installs the missing packages
# of tools/packages.txt, then runs make with the targets given (run, test, package, ...).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
echo "== make $*"
exec make "$@"
