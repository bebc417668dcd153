#!/usr/bin/env bash
# idle-cpu.sh GAME PROBE [SECONDS]: starts the game on a new game (automatic zoom on,
# clock running) and the 1 ms timer probe, leaves both alone, and prints the share
# of one core each used over SECONDS (10 unless given).
set -euo pipefail
game=$1 probe=$2 seconds=${3:-10}
tmp=$(mktemp -d)
trap 'kill $gpid $ppid 2>/dev/null; rm -rf "$tmp"' EXIT
# A registered file type keeps the first-start notice from waiting for an answer.
mkdir -p "$tmp/config/orvenda"
printf 'REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.Orv]\r\n@="Orv_auto_file"\r\n' >"$tmp/config/orvenda/HKEY_CLASSES_ROOT.reg"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
"$game" & gpid=$!
"$probe" & ppid=$!
sleep 2  # start-up and the automatic zoom's settling are not idle time

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
g0=$(ticks $gpid) p0=$(ticks $ppid)
sleep "$seconds"
g1=$(ticks $gpid) p1=$(ticks $ppid)
hz=$(getconf CLK_TCK)
awk -v g=$((g1 - g0)) -v p=$((p1 - p0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "idle processor use over %d s: game %.2f%% of a core, 1 ms timer window %.2f%%\n", s, 100 * g / hz / s, 100 * p / hz / s }'
# make bench's table: the share of a core against its target, in percent.
if [ -n "${ORV_BENCH_TABLE:-}" ]; then
  awk -v g=$((g1 - g0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
    printf "idle processor use of the game, %% of a core|none (absolute)|%.2f|0.20\n", 100 * g / hz / s }' >>"$ORV_BENCH_TABLE"
fi
