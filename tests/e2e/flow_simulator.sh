#!/usr/bin/env bash
# The real binary, headless: the flow simulator from the main menu. A contracting duct marched
# downstream, its Mach number stored in a memory; a run written to a file; an upstream run that
# writes none; a duct that chokes.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "7", "1": M1 = .5, n = 10, area C with A2/A1 = .8, To N, fL/D 0, injection N;
# store item 1 (M) in memory 3; back to the simulator menu, "E", "E".
printf ' 71.5\n10\nC.8\nN0\nNM\n3\n1\n EE' | "$bin" > area.txt || fail "exit status $?"
grep -q '^       Wendrillo Compressible Flow Simulator$' area.txt || fail "no simulator menu"
grep -q '^Linear,          A = A1 + (A2 - A1)/L \*x  -{L}$' area.txt || fail "no area model screen"
grep -qF '│  x/L        M     T/T1    p/p1   Po/Po1    A/A1    To/To1  w/w1   100fdx/D  │' area.txt \
  || fail "no table header"
grep -qF '│ 1        .73386  .9479   .82922  1        .8       1       1       0        │' area.txt \
  || fail "last row missing"
grep -q '║M =  .73386 ' area.txt || fail "M not stored in memory 3"
tail -n 27 area.txt | grep -q 'Selection please!' || fail "did not end on the main menu"

# "F": a file, then M1 = .5, n = 2, friction .1. The file holds the header and three rows with
# CR LF line ends and unrounded values.
printf ' 7Frun.dat\n.5\n2\nNN.1\nNXEE' | "$bin" > file.txt || fail "exit status $?"
grep -q '^What is the name of the file you wish to use ?$' file.txt || fail "no file dialogue"
printf 'x/L,M,T/T1,p/p1,Po/Po1,A/A1,To/To1,w/w1,100fdx/D\r\n 0 , .5 , 1 , 1 , 1 , 1 , 1 , 1 , 5 \r\n .5 , .5271128 , .9947234 , .9460687 , .9637501 , 1 , 1 , 1 , 5 \r\n 1 , .5610378 , .9878139 , .8857869 , .9246263 , 1 , 1 , 1 , 5 \r\n' > expected.dat
cmp -s run.dat expected.dat || fail "file bytes differ: $(od -c run.dat | head -5)"

# Upstream from M2 = .56104: no file dialogue, no new file, and M1 back near .5.
rm -f run.dat
printf ' 72.56104\n2\nNN.1\nNXEE' | "$bin" > upstream.txt || fail "exit status $?"
grep -q 'What is the name of the file' upstream.txt && fail "upstream run asked for a file"
[ -z "$(ls -A | grep -v -e scrnclrs.dat -e '\.txt$' -e expected.dat)" ] || fail "upstream run wrote a file"
grep -qF '│ 0        .5      1.0123  1.1289  1.0815 ' upstream.txt || fail "upstream run did not return to M1"
grep -q 'fL/D2 for the process between sections 1 and 2' upstream.txt || fail "prompt not for D2"

# Subsonic friction beyond the choking length: the message, no capture, back to the menu.
printf ' 71.5\n10\nNN.3\nN EE' | "$bin" > choke.txt || fail "exit status $?"
grep -q '^Did not Converge, press any key to continue$' choke.txt || fail "no non-convergence message"

for f in area.txt file.txt upstream.txt choke.txt; do
  if grep -qiw 'nan\|inf\|infinity' "$f"; then fail "NaN or infinity shown in $f"; fi
done
echo "e2e flow_simulator: ok"
