#!/usr/bin/env bash
# Gives every source file of the project the line
#   SPDX-License-Identifier: GPL-3.0-or-later
# as its first comment: C++ sources and headers ("//"), CMake files, shell
# scripts (after the "#!" line) and the bash completion ("#"). Files that
# carry an SPDX line in their first lines are left as they are, so the script
# can be run again at any time. Only files git knows are touched.
# Usage: scripts/add-spdx.sh [--check]   (--check: list the files without one, exit 1 if any)
set -euo pipefail
cd "$(dirname "$0")/.."

tag="SPDX-License-Identifier: GPL-3.0-or-later"
check=0
[ "${1:-}" = "--check" ] && check=1
missing=0

while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  if head -n 3 "$file" | grep -q "SPDX-License-Identifier"; then
    continue
  fi
  case "$file" in
    *.cpp | *.h | *.hpp | *.cc) style="//" ;;
    *) style="#" ;;
  esac
  if [ $check -eq 1 ]; then
    echo "$file"
    missing=1
    continue
  fi
  tmp=$(mktemp "$file.spdx.XXXXXX")
  if [ "$style" = "#" ] && head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"; echo "# $tag"; tail -n +2 "$file"; } >"$tmp"
  else
    { echo "$style $tag"; cat "$file"; } >"$tmp"
  fi
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*CMakeLists.txt' '*.cmake' '*.sh' 'data/*.bash-completion')

exit $missing
