#!/usr/bin/env bash
# The normal-shock menu's "F" writes a table file through the real program: a refused Mi, then
# a descending range whose Mach numbers below 1 are skipped.
set -euo pipefail
binary="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$binary")/scrnclrs.dat" "$work/" 2>/dev/null ||
  cp "$(dirname "$0")/../../data/scrnclrs.dat" "$work/"
cd "$work"
printf '\n2Fshock.dat\n0.5\nx1.5\n0\n-0.25\nEE' | "$binary" > screens.txt

grep -q "Mx must be greater than 1.  Press any key to continue" screens.txt
cmp <(head -n 2 shock.dat) \
  <(printf 'Normal Shock Functions\r\nMx,My,py/px,Ty/Tx,Vy/Vx,rhoy/rhox,Poy/Pox,(sy-sx)/cv\r\n')
# Three data lines (1.5, 1.25, 1); the last is the shockless state with no entropy change.
[ "$(wc -l < shock.dat)" -eq 5 ]
[ "$(tail -n 1 shock.dat)" = $' 1 , 1 , 1 , 1 , 1 , 1 , 1 , 0 \r' ]
echo "function tables: ok"
