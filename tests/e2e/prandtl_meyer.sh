#!/usr/bin/env bash
# The real binary, headless: the Prandtl-Meyer calculator from the main menu, M = 2 with a value
# stored in a memory, the Prandtl-Meyer angles whose iteration had never ended, and the table
# file of "F" over a descending range into subsonic Mach numbers.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "P", option 1: M = 2; store item 2 (nu) in memory 1; "E", "E".
printf ' P12\nM1\n2\n EE' | "$bin" > mach.txt || fail "exit status $?"
grep -q '^              Wendrillo Prandtl-Meyer Function Calculator$' mach.txt || fail "no menu"
grep -qF '│  (2)  Ω -------------- = 26.38      (6)  p/Po ----------- = .1278    │' mach.txt \
  || fail "nu row missing"
grep -qF '│  (5)  R/R* ----------- = 3.375      (9)  w√(To)/APo ----- = .31514   │' mach.txt \
  || fail "R/R* row missing"
grep -q '║Ω =  26.38 ' mach.txt || fail "nu not stored in memory 1"
tail -n 27 mach.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# nu = 115.12573 (k = 1.4) had cycled for ever; nu = 49.8 gives M = 3.0022.
printf ' P2115.12573\n P249.8\n EE' | timeout 20 "$bin" > nu.txt || fail "exit status $?"
grep -qF '│  (1)  M -------------- = 18.591' nu.txt || fail "nu = 115.12573 gave no M"
grep -qF '│  (1)  M -------------- = 3.0022' nu.txt || fail "nu = 49.8 gave no M"

# "F": a refused Mi, then 1.5 down to 0 in steps of -0.25: the subsonic Mach numbers are
# skipped (they had held the table at M just above 1).
printf ' PFpm.dat\n0.5\n 1.5\n0\n-0.25\nEE' | timeout 20 "$bin" > table.txt || fail "exit status $?"
grep -q 'Mx must be greater than 1.  Press any key to continue' table.txt || fail "Mi not refused"
cmp <(head -n 2 pm.dat) <(printf 'Prandtl-Meyer Functions\r\nM,\xea,\xe0,R/R*,p/Po,T/To\r\n') \
  || fail "title or header"
[ "$(wc -l < pm.dat)" -eq 5 ] || fail "not three data lines"
[ "$(tail -n 1 pm.dat)" = $' 1 , 0 , 90 , 1 , .5282817 , .8333333 \r' ] || fail "sonic line"

echo "e2e prandtl_meyer: ok"
