#!/usr/bin/env bash
# The real binary, headless: the generalized-flow calculator from the main menu, its three
# kinds of coefficient entry and its one-, two- and three-solution and no-solution screens.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "8" generalized flow, "2" F' = .6 with c = 0: two solutions; store item 7 in
# memory 1; "E" twice to end.
printf ' 82.6\nM\n1\n7\n EE' | "$bin" > two.txt || fail "exit status $?"
grep -q '^               Wendrillo Generalized Function Calculator$' two.txt || fail "no menu"
grep -qF '│                            C2/C1 = 0                                 │' two.txt \
  || fail "no status line"
grep -qF '│ (1)    M -------- =  .52727             1.6486      (7)    │' two.txt \
  || fail "two solutions of F' = .6 missing"
grep -q "║M =  1.6486" two.txt || fail "solution 2 not stored in memory 1"
tail -n 27 two.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# Option 7 "c": C2/C1 = -.2, then F' = .6 has three solutions beside Ms = 1.89.
printf ' 87c-.2\n2.6\n EE' | "$bin" > three.txt || fail "exit status $?"
grep -qF 'Ms =  1.889822  C2/C1 = -.2' three.txt || fail "no singular Mach number"
grep -qF '│ (1)  M ----- =  .55614        1.447       (7)         2.2448      (13)  │' three.txt \
  || fail "three solutions missing"

# F' beyond what the process reaches: the no-solution screen.
printf ' 87c-.2\n2100\n E' | "$bin" > none.txt || fail "exit status $?"
grep -q '^                             There is no solution!$' none.txt || fail "no-solution screen"

# Option 7 "p": friction alone gives C1 = 0; M = 2 shows the C1 = 0 line.
printf ' 87p1\n1\n1\n.1\n 12\n EE' | "$bin" > friction.txt || fail "exit status $?"
grep -q '^C2 =  1    C1 =  0    C2/C1 =  9999999$' friction.txt || fail "no summary line"
grep -q "^              F' = (F/F\*)^C2$" friction.txt || fail "no C1 = 0 line"

# Option 7 "b" with c = -1/k as typed: the limit process, one solution; nothing non-finite.
printf ' 87b1\n-.7142857\n21\n EE' | "$bin" > sonic.txt || fail "exit status $?"
grep -qF '│ (1)   M ------ =  1                       │' sonic.txt || fail "c = -1/k, F' = 1"
if grep -qE 'NaN|inf' sonic.txt; then fail "non-finite value shown"; fi

echo "e2e generalized_flow: ok"
