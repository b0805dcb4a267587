#!/usr/bin/env bash
# The real binary, headless: the conical-shock calculator from the main menu ("T"), a cone
# given, a shock angle given with its refusals, the result file, and the way back with a
# lower-case "e".
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$(dirname "$bin")/scrnclrs.dat" .

fail() { echo "FAIL: $*"; exit 1; }

# About screen, "T", option 1: M1 = 2, a cone beyond the attachment limit, then 10 degrees;
# store item 7 (the surface Mach number) in memory 2; "e" back to the main menu; "E" to end.
printf ' T12\n41\n10\nM2\n7\n e E' | "$bin" > cone.txt || fail "exit status $?"
grep -q '^           Wendrillo Conical Shock Function Calculator$' cone.txt || fail "no menu"
grep -q '^The estimated maximum δ for an attached shock is  40.688$' cone.txt \
  || fail "no attachment limit"
grep -q '^  Freestream Mach No. =  2   Cone Half Angle, δ = 10   k =  1.4$' cone.txt \
  || fail "no free-stream line"
grep -qF '│   31.21      1.947     1.476     .1388     .5688     1.691    -.9654   │' cone.txt \
  || fail "shock row missing"
grep -qF '│   10         1.834     10        .1652     .5978     1.834     0       │' cone.txt \
  || fail "cone row missing"
grep -q '║M =  1.834 ' cone.txt || fail "surface Mach number not stored in memory 2"
tail -n 27 cone.txt | grep -q 'MAIN MENU' || fail "did not end on the main menu"
if grep -q 'NaN\|nan\|inf' cone.txt; then fail "non-finite value shown"; fi

# Option 2: M1 = 2, shock angles at 90, too close to it, too close to the Mach angle, then 40.
printf ' T22\n90\n 89.95\n 30.001\n 40\n e E' | "$bin" > shock.txt || fail "exit status $?"
grep -q '^σ must be less than 90 degrees$' shock.txt || fail "90 degrees not refused"
grep -q '^σ must not exceed 89.9 degrees$' shock.txt || fail "89.95 degrees not refused"
grep -q '^σ must be at least 30.01 degrees$' shock.txt || fail "near-Mach-wave shock not refused"
grep -q '^  Freestream Mach No. =  2   Cone Half Angle, δ = 22.43   k =  1.4$' shock.txt \
  || fail "cone angle of a 40-degree shock missing"

# "F": the file dialogue, then option 1; the file holds the header with single-byte symbols and
# one line per element of the profile, CR LF throughout.
printf ' TFcone.csv\n2\n10\n e E' | "$bin" > file.txt || fail "exit status $?"
grep -q '^What is the name of the file you wish to use ?$' file.txt || fail "no dialogue"
[ -f cone.csv ] || fail "no file"
cmp <(head -c 32 cone.csv) <(printf '\351,Mach No.,\341,P/Po1,T/To1,Mr,Mt\r\n') \
  || fail "header bytes"
head -n 2 cone.csv | tail -n 1 | grep -q $'^ 31.20609 , 1.946792 , .*,-.9654343 \r$' \
  || fail "shock line"
tail -n 1 cone.csv | grep -q $'^ 9.999998 , 1.834028 , 9.999998 , .* , 0 \r$' || fail "cone line"
[ "$(grep -c $'\r$' cone.csv)" -eq "$(wc -l < cone.csv)" ] || fail "a line without CR LF"
[ "$(wc -l < cone.csv)" -eq 87 ] || fail "not one line per element"

echo "e2e conical_shock: ok"
