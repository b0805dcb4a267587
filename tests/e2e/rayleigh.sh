#!/usr/bin/env bash
# The real binary, headless: the Rayleigh-line calculator from the main menu, a stagnation
# temperature ratio with a low and a high solution, the largest temperature ratio typed as its
# hint shows it, the state at rest, and the Rayleigh table file.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

printf ' 42.8\n EE' | "$bin" > two.txt || fail "exit status $?"
grep -q '^               Wendrillo Rayleigh Line Function Calculator$' two.txt \
  || fail "no Rayleigh menu"
grep -q '^To/To\* must be in the range of 0 to 1$' two.txt || fail "no To/To* entry screen"
grep -qF '│ (1)    M ---------------- = .58305      1.9674      (8)    │' two.txt \
  || fail "low and high solutions of To/To* = 0.8 missing"
tail -n 27 two.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# The largest T/T* as the hint shows it is the double root 1/sqrt(k).
printf ' 431.028571\n EE' | "$bin" > top.txt || fail "exit status $?"
grep -q '^T/T\* must be in the range of 0 to  1.028571$' top.txt || fail "no T/T* hint"
grep -qF '│ (1)    M ---------------- = .84515      .84515      (8)    │' top.txt \
  || fail "largest T/T* not the double root"

# At rest the entropy shows the infinity marker.
printf ' 410\n EE' | "$bin" > rest.txt || fail "exit status $?"
grep -qF '│ (7)   (s-s*)/cv -------- = 9.9E+37      │' rest.txt || fail "entropy at rest"

printf ' 4F%s\n0\n2\n1\nEE' "$work/rayleigh.dat" | "$bin" > table.txt || fail "exit status $?"
printf 'Rayleigh Line Functions\r\nM,To/To*,p/p*,T/T*,V/V*,Po/Po*,(s-s*)/cv\r\n' > expected.dat
printf ' 0 , 0 , 2.4 , 0 , 0 , 1.267876 , 9.9E+37 \r\n' >> expected.dat
printf ' 1 , 1 , 1 , 1 , 1 , 1 , 0 \r\n' >> expected.dat
printf ' 2 , .7933885 , .3636364 , .5289257 , 1.454545 , 1.503096 ,-.4870303 \r\n' >> expected.dat
cmp -s rayleigh.dat expected.dat || fail "table file differs"

echo "e2e rayleigh: ok"
