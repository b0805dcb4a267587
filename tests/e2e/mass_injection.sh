#!/usr/bin/env bash
# The real binary, headless: the mass-injection calculator from the main menu, both models,
# a result stored in a memory, and the injection table written to a file.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "6" injection, "2" w/w* = .9: subsonic and supersonic side by side; store item
# 8 (the supersonic M) in memory 2; "E" back to the main menu, "E" to end.
printf ' 62.9\nM\n2\n8\n EE' | "$bin" > two.txt || fail "exit status $?"
grep -q '^               Wendrillo Injection Function Calculator$' two.txt || fail "no menu"
grep -q '^         y =  0   injected flow perpendicular to main flow$' two.txt || fail "no y line"
grep -qF '│ (1)    M ---------------- = .59188      │  1.9194     (8)   │' two.txt \
  || fail "Mach numbers of w/w* = .9 missing"
grep -q '║M =  1.9194' two.txt || fail "supersonic M not stored in memory 2"
tail -n 27 two.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# w/w* = .5 has no supersonic solution: the single screen with the isentropic functions.
printf ' 62.5\n EE' | "$bin" > one.txt || fail "exit status $?"
grep -qF '│ (1)    M ---------------- = .24608      │      M ------------ = .24608    │' one.txt \
  || fail "single solution of w/w* = .5 missing"

# "Y": the equal-velocity model; w/w* = 1 is M = 1 on both branches, and Po/Po* is constant.
printf ' 6Y21\n Y' | "$bin" > equal.txt || fail "exit status $?"
grep -q '^         y =  1   Vx of injected flow equal to V of main flow$' equal.txt \
  || fail "y did not change"
grep -qF '│ (1)    M ---------------- = 1           │  1          (8)   │' equal.txt \
  || fail "w/w* = 1 with y = 1 not sonic"
printf ' 6Y6 E' | "$bin" > constant.txt || fail "exit status $?"
grep -q '^Po is constant for y=1$' constant.txt || fail "no Po message for y = 1"

# Po/Po* just below its value at rest ends at once with a finite answer.
printf ' 661.26787\n EE' | "$bin" > rest.txt || fail "exit status $?"
grep -qF '│ (1)    M ---------------- = .0026724    │' rest.txt || fail "Po/Po* near its bound"
if grep -qE 'NaN|inf' rest.txt; then fail "non-finite value shown"; fi

# "F": the injection table for y = 0 from M = 1 to 2 by 1.
printf ' 6F%s\n1\n2\n1\nEE' "$work/inj.dat" | "$bin" > table.txt || fail "exit status $?"
[ -f inj.dat ] || fail "no table file"
printf 'Injection Functions\r\ny =  0 \r\nM,w/w*,p/p*,T/T*,V/V*,Po/Po*,(s-s*)/cv\r\n 1 , 1 , 1 , 1 , 1 , 1 , 0 \r\n 2 , .8907236 , .3636364 , .6666667 , 1.632993 , 1.503096 ,-.1630108 \r\n' > expected.dat
cmp -s inj.dat expected.dat || fail "table file differs: $(od -c inj.dat | head -5)"

echo "e2e mass_injection: ok"
