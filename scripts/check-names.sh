#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the naming rule of ARCHITECTURE.md ("Naming") with clang-tidy's
# readability-identifier-naming (.clang-tidy) over the C++ files the build
# compiles (build/compile_commands.json; run scripts/setup.sh first).
#   scripts/check-names.sh             every file of src, tests, benchmarks, fuzz
#   scripts/check-names.sh FILE...     only names declared in these files (a
#                                      header is checked through its .cpp);
#                                      the pre-commit hook passes the staged files
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: run scripts/setup.sh" >&2; exit 2; }
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy missing: apt-get install clang-tidy" >&2; exit 2; }
patterns=()
only=""
if [ $# -gt 0 ]; then
  for f in "$@"; do
    case "$f" in
      *.cpp) patterns+=("^$root/$f\$") ;;
      *.h) [ -f "${f%.h}.cpp" ] && patterns+=("^$root/${f%.h}.cpp\$") ;;
    esac
    only+="${only:+|}^$root/$f:"
  done
  [ ${#patterns[@]} -gt 0 ] || exit 0
else
  patterns=("^$root/(src|tests|benchmarks|fuzz)/.*\\.cpp\$")
  only="^$root/(src|tests|benchmarks|fuzz)/"
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -p "$build" -j "${JOBS:-$(nproc)}" "${patterns[@]}" 2>&1 |
  sed -e 's/\x1b\[[0-9;]*m//g' | grep -E 'warning: .*\[readability-identifier-naming\]' |
  grep -E "$only" | sort -u >"$log" || true
if [ -s "$log" ]; then
  sed "s#^$root/##" "$log"
  echo "Names: $(wc -l <"$log") break the naming rule (ARCHITECTURE.md, Naming)" >&2
  exit 1
fi
echo "Names: the checked files follow the naming rule"
