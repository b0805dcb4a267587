#!/usr/bin/env bash
# The real binary, headless: a normal shock from the main menu, a value stored in a memory, and
# a converging-diverging nozzle with a shock in it, reached through the isentropic menu.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "2" normal shock, "1" Mx given = 2, store item 2 (My) in memory 1, back to the
# normal-shock menu, "E" to the main menu, "E" to end.
printf ' 21\n2\nM\n1\n2\n EE' | "$bin" > shock.txt || fail "exit status $?"
grep -q '^Wendrillo        Normal Shock Function Calculator$' shock.txt || fail "no normal-shock menu"
grep -q '^Mx must be greater than 1$' shock.txt || fail "no Mx entry screen"
grep -qF '│ (2) My -------------- = .57735     │ (9)  A/A* --------- = 1.6875     │' shock.txt \
  || fail "My row missing"
grep -qF '│ (4) py/px ----------- = 4.5        │ (11) T/To --------- = .55556     │' shock.txt \
  || fail "py/px row missing"
grep -q '^Air, English Engineering units (lbf, lbm)  k =  1.4$' shock.txt || fail "no k line"
grep -q '║My =  .57735 ' shock.txt || fail "My not stored in memory 1"
tail -n 27 shock.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# Poy/Pox = 1 is a shock of no strength: Mx = 1.
printf ' 251\n EE' | "$bin" > sonic.txt || fail "exit status $?"
grep -qF '│ (1) Mx -------------- = 1          │      M ------------ = 1          │' sonic.txt \
  || fail "Poy/Pox = 1 did not give Mx = 1"

# The c-d nozzle from the isentropic menu: Mdesign = 2 and pb = 0.7 put a shock in the
# diverging section; "E" returns to the isentropic menu.
printf ' 1B22\n0.7\n EEE' | "$bin" > nozzle.txt || fail "exit status $?"
grep -q '^There is a normal shock in the diverging section.$' nozzle.txt || fail "no shock statement"
grep -qF '│Msect --------- = │(1) 1        │(9) 1.7856   │(17) .61975  │(25) .47904    │' nozzle.txt \
  || fail "section Mach numbers missing"
grep -qF '│psect/Posupp -- = │(3) .52828   │(11) .17791  │(19) .63213  │(27) .7        │' nozzle.txt \
  || fail "section pressures missing"
grep -q 'ISENTROPIC FLOW FUNCTIONS' nozzle.txt || fail "no way back to the isentropic menu"
# A design Mach number next to 1 is a nozzle of no area change: a back pressure just under the
# supply's leaves the flow subsonic, and nothing shows NaN.
printf ' 1B21.0001\n0.9999\n EEE' | "$bin" > straight.txt || fail "exit status $?"
grep -q '^The flow is subsonic in the diverging section.$' straight.txt \
  || fail "nozzle of no area change not subsonic"
grep -qF '│psect/Posupp -- = │(3) .9999    │(11) .9999     │' straight.txt \
  || fail "section pressures of the straight nozzle missing"
if grep -q 'NaN' straight.txt; then fail "NaN shown"; fi

echo "e2e normal_shock: ok"
