#!/usr/bin/env bash
# The real binary, headless: the Fanno-line calculator from the main menu, a friction length
# with two solutions and one with one, a result stored in a memory, and the Fanno table file.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "3" Fanno, "6" 4fLmax/D = 0.1: subsonic and supersonic side by side.
printf ' 36.1\n EE' | "$bin" > two.txt || fail "exit status $?"
grep -q '^           Wendrillo Fanno Line Function Calculator$' two.txt || fail "no Fanno menu"
grep -q '^4fLmax/D must be positive$' two.txt || fail "no 4fLmax/D entry screen"
grep -qF '│ (1)  M ---------------- = .77232     │   1.4007     (9)    │' two.txt \
  || fail "two solutions of 4fLmax/D = 0.1 missing"
tail -n 27 two.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# 4fLmax/D = 1 has the subsonic solution only; store M (item 1) in memory 1.
printf ' 361\nM\n1\n1\n EE' | "$bin" > one.txt || fail "exit status $?"
grep -qF '│ (1)  M ---------------- = .50874        │      M ------------ = .50874    │' one.txt \
  || fail "single solution of 4fLmax/D = 1 missing"
grep -q '║M =  .50874 ' one.txt || fail "M not stored in memory 1"

# A long duct keeps a positive subsonic Mach number; nothing shows NaN or infinity.
printf ' 36100\n EE' | "$bin" > long.txt || fail "exit status $?"
grep -qF '│ (1)  M ---------------- = .082543       │' long.txt || fail "long duct Mach number"
if grep -qiE 'nan|inf' long.txt; then fail "non-finite value shown"; fi

# "F": the table from M = 0 to 2, with the infinity markers at rest and 0 entropy at M = 1.
printf ' 3F%s\n0\n2\n1\nEE' "$work/fanno.dat" | "$bin" > table.txt || fail "exit status $?"
[ -f fanno.dat ] || fail "no table file"
printf 'Fanno Line Functions\r\nM,4fLm/D,p/p*,T/T*,V/V*,rho/rho*,Po/Po*,(s-s*)/cv\r\n' > expected.dat
printf ' 0 , 9.9E+37 , 9.9E+37 , 1.2 , 0 , 9.9E+37 , 9.9E+37 , 9.9E+37 \r\n' >> expected.dat
printf ' 1 , 0 , 1 , 1 , 1 , 1 , 1 , 0 \r\n' >> expected.dat
printf ' 2 , .3049964 , .4082483 , .6666667 , 1.632993 , .6123724 , 1.6875 ,-.2092993 \r\n' \
  >> expected.dat
cmp -s fanno.dat expected.dat || fail "table file differs"

echo "e2e fanno: ok"
