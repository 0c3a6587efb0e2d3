#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs (only the missing ones) and
# configures and builds the tree in ./build. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  qt6-base-dev qt6-serialport-dev libqt6svg6 qt6-svg-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  xvfb xauth clang-format clang-tidy ccache
  librsvg2-bin appstream desktop-file-utils dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The naming check runs before each commit (a whole-tree run takes about five
# minutes on two cores, more than the test script can spare): the hook checks
# the C++ files being committed. Installed once per clone, never over a hook
# of the developer's own.
hooks="$(git rev-parse --git-path hooks 2>/dev/null || true)"
if [ -n "$hooks" ] && [ ! -e "$hooks/pre-commit" ]; then
  mkdir -p "$hooks"
  cat >"$hooks/pre-commit" <<'HOOK'
#!/usr/bin/env bash
# Installed by scripts/setup.sh: the naming rule (ARCHITECTURE.md, Naming) on
# the C++ files being committed. Skip once with `git commit --no-verify`.
mapfile -t staged < <(git diff --cached --name-only --diff-filter=ACMR -- '*.cpp' '*.h')
[ ${#staged[@]} -eq 0 ] && exit 0
scripts/check-names.sh "${staged[@]}"
status=$?
if [ $status -eq 2 ]; then
  echo "pre-commit: naming check skipped (run scripts/setup.sh first)" >&2
  exit 0
fi
exit $status
HOOK
  chmod +x "$hooks/pre-commit"
fi

BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the tree, so that every checkout shares the cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
[ "${SKIP_BUILD:-0}" = "1" ] && exit 0
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${LAUNCHER[@]}" ${CMAKE_EXTRA_ARGS:-}
cmake --build build
