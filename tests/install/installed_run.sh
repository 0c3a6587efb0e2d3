#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in $1 into a temporary prefix and runs the installed
# programs as a user would, with a fresh home and no TRQEDIT_HOME:
#   trq --version must print version $2;
#   with "gui": trqedit --help answers without a display; the editor starts and quits on the offscreen platform and
#     keeps its settings in the per-user folder, not beside the program;
#   with "png": the rendered icons are installed;
#   xdg-mime (when installed) calls a saved image application/x-trq-settings.
set -euo pipefail
build=$1
version=$2
shift 2
checks=" $* "

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

for f in bin/trq share/man/man1/trq.1.gz share/applications/io.github.trqedit.desktop \
  share/icons/hicolor/scalable/apps/trqedit.svg share/metainfo/io.github.trqedit.metainfo.xml \
  share/mime/packages/io.github.trqedit.xml share/bash-completion/completions/trq \
  share/doc/trqedit/copyright share/doc/trqedit/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -d "$prefix/share/trqedit" ] || fail "share/trqedit is not installed"
if [ -d "$(dirname "$0")/../../data/Languages" ]; then
  [ -d "$prefix/share/trqedit/Languages" ] || fail "the Languages folder is not installed"
fi
if [[ $checks == *" png "* ]]; then
  for size in 16 32 48 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/trqedit.png" ] || fail "no ${size}x${size} icon"
  done
fi

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
unset TRQEDIT_HOME
mkdir -p "$HOME"

out=$("$prefix/bin/trq" --version)
[ "$out" = "trq (TRQEdit) $version" ] || fail "trq --version printed '$out'"

if [[ $checks == *" gui "* ]]; then
  [ -f "$prefix/share/man/man1/trqedit.1.gz" ] || fail "share/man/man1/trqedit.1.gz is not installed"
  [ -x "$prefix/bin/trqedit" ] || fail "bin/trqedit is not installed"
  out=$("$prefix/bin/trqedit" --version)
  [ "$out" = "trqedit (TRQEdit) $version" ] || fail "trqedit --version printed '$out'"
  # --help answers without a display and opens no file of that name.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trqedit" --help) ||
    fail "trqedit --help failed"
  [[ $out == *"Usage: trqedit [options] [FILE]"* ]] || fail "trqedit --help printed '$out'"
  QT_QPA_PLATFORM=offscreen "$prefix/bin/trqedit" --quit-after-start || fail "the editor did not start and quit"
  [ -d "$XDG_CONFIG_HOME/trqedit" ] || fail "the editor did not use the per-user folder"
  [ ! -e "$prefix/bin/trqedit.ini" ] || fail "the editor wrote its settings beside the program"
fi
# A saved image is known by its content as application/x-trq-settings; a
# file that only ends in .bin is not.
if command -v update-mime-database >/dev/null && command -v xdg-mime >/dev/null && command -v gio >/dev/null; then
  update-mime-database "$prefix/share/mime" 2>/dev/null
  "$prefix/bin/trq" new "$tmp/saved.bin"
  cp "$tmp/saved.bin" "$tmp/saved-without-extension"
  head -c 32768 /dev/urandom >"$tmp/firmware.bin"
  export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME
  for f in saved.bin saved-without-extension; do
    type=$(xdg-mime query filetype "$tmp/$f")
    [ "$type" = application/x-trq-settings ] || fail "xdg-mime calls $f '$type'"
  done
  type=$(xdg-mime query filetype "$tmp/firmware.bin")
  [ "$type" != application/x-trq-settings ] || fail "any .bin file is called a settings image"
fi
echo "installed programs run"
