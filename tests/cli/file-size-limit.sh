#!/bin/sh
# orvenda-cli saving a game past the file-size limit (ulimit -f): the save fails
# with "Disk full" and the program goes on, where SIGXFSZ would have ended it
# without a word. Nothing is left in the folder.
set -u
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fills=$(printf 'fill\n%.0s' 1 2 3 4 5 6 7 8 9)
out=$( (ulimit -f 8 && printf 'click 0 0\nclick 0 1\n%s\nsave big.Orv\nmenu\n' "$fills" | "$cli") 2>&1)
status=$?
last=$(printf '%s\n' "$out" | tail -n 2)
expected=$(printf 'error: Disk full.\nmenu: enabled')
if [ "$status" -ne 0 ] || [ "$last" != "$expected" ] || [ -n "$(ls -A)" ]; then
  printf 'status %s, folder: %s\nlast lines:\n%s\n' "$status" "$(ls -A | tr '\n' ' ')" "$last" >&2
  exit 1
fi
