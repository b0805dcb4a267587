#!/usr/bin/env bash
# The arithmetic calculator from the main menu: 2 ^ 10 saved into memory 2, a division by zero
# refused, then back to the main menu and out.
set -euo pipefail
binary="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '\nC2\n^\n10\nS2\n4\n/\n0\n =\nr\nE\nE' | timeout 20 "$binary" > screens.txt

fail() { echo "FAIL: $1"; exit 1; }
grep -q 'Wendrillo Calculator' screens.txt || fail "calculator screen not shown"
grep -q '║ ?    1024 ' screens.txt || fail "2 ^ 10 not shown as 1024 at column 11"
grep -q '║C 2 =  1024 ' screens.txt || fail "memory 2 not shown with label C 2"
grep -q '║ Not Valid ' screens.txt || fail "division by zero not refused"
grep -q '║ ?    .25 ' screens.txt || fail "1/X of the kept X = 4 not shown"
grep -q ' Inf \| NaN ' screens.txt && fail "an infinity or NaN reached the screen"
# The last snapshot before the end is the main menu again.
grep -q 'Wendrillo Ventaro' <(tail -n 60 screens.txt) || fail "main menu not drawn again"
echo ok
