#!/usr/bin/env bash
# The real binary, headless: keys on standard input, 25-row snapshots on standard output.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# About screen, then gas selection (SI air), then the main menu shows it; "E" exits 0.
printf ' G3E' | "$bin" > out.txt || fail "exit status $?"
grep -q 'Version 1.0' out.txt || fail "no about screen"
grep -q 'Select a system:' out.txt || fail "no gas selection screen"
grep -q '^    Air, SI units$' out.txt || fail "SI air not in the header"
grep -q '║M1 =  0           ║M2 =  0' out.txt || fail "no memory display"
# Every snapshot is 25 rows followed by a form-feed line.
awk 'BEGIN{n=0} /^\f$/{ if (n != 25) { print "snapshot of " n " rows"; exit 1 } n=0; next } {n++}' out.txt \
  || fail "bad snapshot shape"

# The end of input ends the run normally, after writing the due snapshot.
printf ' ' | "$bin" > eof.txt || fail "end of input gave status $?"
grep -q 'Selection please!' eof.txt || fail "main menu snapshot missing at end of input"

# Without a colour file anywhere the run ends with a message naming it and a failure status.
cp "$bin" ./lonely
if ./lonely < /dev/null > lonely.out 2> lonely.err; then fail "missing colour file accepted"; fi
grep -q 'File not found: scrnclrs.dat' lonely.err || fail "no File not found message"
[ ! -s lonely.out ] || fail "screens shown without a colour file"

# A short colour file: Input past end of file.
head -n 5 "$(dirname "$bin")/scrnclrs.dat" > scrnclrs.dat
if ./lonely < /dev/null 2> short.err > /dev/null; then fail "short colour file accepted"; fi
grep -q 'Input past end of file' short.err || fail "no Input past end of file message"
echo "e2e shell: ok"
