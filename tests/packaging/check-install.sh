#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of it:
# every file in place, the desktop entry and metainfo valid, and a saved game
# recognised as our MIME type through the installed MIME package.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
id=org.orvenda.Orvenda
files=(
  bin/orvenda bin/orvenda-cli
  share/applications/$id.desktop
  share/mime/packages/$id.xml
  share/metainfo/$id.metainfo.xml
  share/man/man6/orvenda.6 share/man/man6/orvenda-cli.6
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 64 128 256; do files+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${files[@]}"; do [ -e "$tmp/usr/$f" ] || fail "missing $f"; done

desktop-file-validate "$tmp/usr/share/applications/$id.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net --pedantic "$tmp/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$tmp/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo invalid"
grep -q '^MimeType=application/x-orvenda-saved-game;$' "$tmp/usr/share/applications/$id.desktop" ||
  fail "desktop entry does not claim the saved game type"

update-mime-database "$tmp/usr/share/mime"
printf 'save %s\n' "$tmp/game.Orv" | "$tmp/usr/bin/orvenda-cli" >/dev/null
[ -s "$tmp/game.Orv" ] || fail "orvenda-cli wrote no saved game"
type=$(XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$tmp/usr/share" XDG_CURRENT_DESKTOP= DE=generic \
       xdg-mime query filetype "$tmp/game.Orv")
[ "$type" = application/x-orvenda-saved-game ] || fail "xdg-mime says '$type' for a saved game"

for program in orvenda orvenda-cli; do
  QT_QPA_PLATFORM=offscreen "$tmp/usr/bin/$program" --version | grep -q '1\.0' || fail "$program --version"
  QT_QPA_PLATFORM=offscreen "$tmp/usr/bin/$program" --help | grep -qi 'usage' || fail "$program --help"
done
echo "check-install: all files in place and valid"
