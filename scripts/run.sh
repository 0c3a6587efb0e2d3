#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up (missing Debian packages, build) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/bin/trqedit "$@"
