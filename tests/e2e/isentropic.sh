#!/usr/bin/env bash
# The isentropic calculator and the converging nozzle, through the real binary run headless:
# keys on standard input, 25-row snapshots on standard output.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$bin")/scrnclrs.dat" "$work/"
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "1" isentropic menu, "2" A/A* given = 2, store item 10 (supersonic M) in
# memory 1, back to the menu, "E" to the main menu, "E" ends the run.
printf ' 12\r2\rM1\r10\r EE' | "$bin" > area.txt || fail "exit status $?"
grep -q '         Wendrillo Isentropic Flow Function Calculator' area.txt || fail "no isentropic menu"
grep -q '│(1)    M ---------------- = .3059   │  2.1972        (10) │' area.txt \
  || fail "A/A* = 2 does not give both Mach numbers"
grep -q '║M =  2.1972 ' area.txt || fail "item 10 not stored in memory 1 with label M"

# "A" converging nozzle, "2" pb/Po = 0.6: unchoked exit; then pb/Po = 0.4: choked.
printf ' 1A2.6\r 2.4\r EEE' | "$bin" > nozzle.txt || fail "exit status $?"
grep -q 'Wendrillo Converging Nozzle Calculator' nozzle.txt || fail "no converging nozzle menu"
grep -q '(1)    Mexit ------------ = .88639 ' nozzle.txt || fail "pb/Po = .6 does not give .88639"
grep -q '^The back pressure ratio is the same as the exit static pressure ratio$' nozzle.txt \
  || fail "no equal-pressure statement"
grep -q '^The back pressure ratio is  .4$' nozzle.txt || fail "no choked statement"
# "F" writes the isentropic table with the working gas's k and R/Gc (the mass-flow columns
# depend on R/Gc), then returns to the isentropic menu.
printf ' 1Fisen.dat\r1\r2\r1\rEE' | "$bin" > table.txt || fail "exit status $?"
grep -q '       Wendrillo Isentropic Function Generation' table.txt || fail "no table dialogue"
cmp isen.dat <(printf 'Isentropic Functions\r\nM,A/A*,p/Po,T/To,rho/rhoo,MassPo,Massp,M*\r\n'\
' 1 , 1 , .5282817 , .8333333 , .6339381 , .5317974 , 1.006655 , 1 \r\n'\
' 2 , 1.6875 , .1278045 , .5555556 , .2300481 , .3151392 , 2.465791 , 1.632993 \r\n') \
  || fail "isentropic table file differs"
[ "$(grep -c '         Wendrillo Isentropic Flow Function Calculator' table.txt)" -ge 2 ] \
  || fail "the table does not return to the isentropic menu"

echo "e2e isentropic: ok"
