#!/usr/bin/env bash
# Sets everything up (missing Debian packages, build) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/bin/trqedit "$@"
