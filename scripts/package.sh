#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release and makes the Debian package of it:
#   build-release/trqedit_<version>_<arch>.deb
# and checks it with lintian when that is installed.
# Install it with:  sudo apt-get install ./build-release/trqedit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's packages, and dpkg-shlibdeps, which finds the package's
# dependencies from the libraries the programs link to.
SKIP_BUILD=1 scripts/setup.sh
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev
fi

LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Optimised with debug information (stripped from the package), as the
# development build is: the compiler cache then serves both.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DTRQ_BUILD_TESTS=OFF \
      -DTRQ_BUILD_BENCHMARKS=OFF "${LAUNCHER[@]}"
cmake --build build-release
rm -f build-release/trqedit_*.deb
(cd build-release && cpack -G DEB)
ls -1 build-release/*.deb
# No error or warning of lintian, where it is installed.
scripts/lintian-check.sh build-release/trqedit_*.deb
