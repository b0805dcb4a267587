#!/usr/bin/env bash
# The real binary, headless: the isothermal calculator from the main menu with its critical
# Mach number, friction lengths with two solutions, with one, and of a long pipe, a refusal
# answered on the same screen, and the isothermal table file.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

printf ' 561\n EE' | "$bin" > two.txt || fail "exit status $?"
grep -q '^            Wendrillo Isothermal Function Calculator$' two.txt \
  || fail "no isothermal menu"
grep -q '^               Critical Mach No. =  .8451542$' two.txt || fail "no critical Mach number"
grep -qF '│ (1)  M ---------------- = .47648      2.1222        (9)    │' two.txt \
  || fail "two solutions of 4fLmax/D = 1 missing"
tail -n 27 two.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# 4fLmax/D = 100: the iteration ends; the low-Mach solution alone.
printf ' 56100\n EE' | "$bin" > long.txt || fail "exit status $?"
grep -qF '│   (1)  M ---------------- = .082221     │' long.txt || fail "long pipe Mach number"
if grep -qiE 'nan|inf' long.txt; then fail "non-finite value shown"; fi

# A refused To/To*t is answered below the prompt, and the next value is taken.
printf ' 54.875\n1\n EE' | "$bin" > refused.txt || fail "exit status $?"
grep -q '^To/To\*t must be greater than  .875$' refused.txt || fail "no refusal message"
grep -qF '│   (5)  To/To*t ---------- = 1           │' refused.txt || fail "second value not taken"

printf ' 5F%s\n0\n2\n1\nEE' "$work/iso.dat" | "$bin" > table.txt || fail "exit status $?"
printf 'Isothermal Functions\r\nM,4fLm/D,p/p*,To/To*,V/V*,rho/rho*,Po/Po*,(s-s*)/cv\r\n' \
  > expected.dat
printf ' 0 , 9.9E+37 , 9.9E+37 , .875 , 0 , 9.9E+37 , 9.9E+37 , 9.9E+37 \r\n' >> expected.dat
printf ' 1 , 5.075794E-02 , .8451542 , 1.05 , 1.183216 , .8451542 , 1.002533 , 6.729444E-02 \r\n' \
  >> expected.dat
printf ' 2 , .9013381 , .4225771 , 1.575 , 2.366432 , .4225771 , 2.071991 , .3445533 \r\n' \
  >> expected.dat
cmp -s iso.dat expected.dat || fail "table file differs"

echo "e2e isothermal: ok"
