#!/usr/bin/env bash
# The real binary, headless: the wedge oblique-shock calculator from the main menu, both shocks
# on a 10 degree wedge with the strong shock angle stored in a memory, one shock from M1 and
# sigma with its weak/strong label, the ratio-and-wedge option, and the edges that had failed.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "W", option 2: M1 = 2, delta = 10; store item 17 (strong sigma) in memory 1,
# back to the menu, "E" to the main menu, "E" to end.
printf ' W22\n10\nM1\n17\n EE' | "$bin" > pair.txt || fail "exit status $?"
grep -q '^           Wendrillo Wedge Oblique Shock Function Calculator$' pair.txt || fail "no menu"
grep -q '^The maximum δ for an attached oblique is  22.97353$' pair.txt || fail "no delta_max hint"
grep -qF '│         Weak Oblique               │        Strong Oblique               │' pair.txt \
  || fail "no column headings"
grep -qF '│ (2) M2 -------------- = 1.6405     │(11)  M2 -------------- = .6037      │' pair.txt \
  || fail "M2 row missing"
grep -qF '│ (8) σ --------------- = 39.314     │(17)  σ --------------- = 83.7       │' pair.txt \
  || fail "sigma row missing"
grep -q '║σ =  83.7 ' pair.txt || fail "strong sigma not stored in memory 1"
tail -n 27 pair.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# Option 1: M1 = 2 and sigma = 40 is a weak shock; sigma = 83.7 a strong one.
printf ' W12\n40\n 12\n83.7\n EE' | "$bin" > single.txt || fail "exit status $?"
grep -qF '│                          Weak Oblique                                   │' single.txt \
  || fail "no weak label"
grep -qF '│  (3)  T2/T1 ----------- = 1.1818  (7)  δ ----------------- = 10.623     │' single.txt \
  || fail "wedge angle of sigma = 40 missing"
grep -qF '│                          Strong Oblique                                 │' single.txt \
  || fail "no strong label"

# Option X: p2/p1 = 3 on a 10 degree wedge.
printf ' WX3\n10\n EE' | "$bin" > ratio.txt || fail "exit status $?"
grep -qF '│ (8) σ --------------- = 19.546     │(17)  σ --------------- = 80.454     │' ratio.txt \
  || fail "shock angles of option X missing"

# No wedge at all (the Mach wave and the normal shock), a very small one, the top of the
# pressure range (the normal shock of M1), and Po2/Po1 = 1: all shown, nothing not a number.
printf ' W22\n0\n 25\n0.01\n 32\n4.5\n 42\n1\n EE' | "$bin" > edges.txt || fail "exit status $?"
grep -qF '│ (8) σ --------------- = 30         │(17)  σ --------------- = 90         │' edges.txt \
  || fail "no Mach wave and normal shock at delta = 0"
grep -qF '│  (4)  p2/p1 ----------- = 4.5     (8)  σ ----------------- = 90         │' edges.txt \
  || fail "no normal shock at the largest p2/p1"
if grep -q 'Two solutions do not exist\|NaN\|nan\|inf' edges.txt; then fail "edge case failed"; fi
[ "$(grep -c 'Press M for memory' edges.txt)" -ge 4 ] || fail "not every edge case gave a result"

echo "e2e wedge_oblique: ok"
