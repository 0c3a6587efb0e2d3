#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian on the built package (build-release/trqedit_*.deb, or the
# packages given) and fails on any error or warning. Skipped, with a note,
# where lintian is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed: the package is not checked" >&2
  exit 0
fi
packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  packages=(build-release/trqedit_*.deb)
fi
# lintian refuses to run as root without this.
lintian --allow-root --fail-on error,warning "${packages[@]}"
