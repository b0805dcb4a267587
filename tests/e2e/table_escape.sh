#!/usr/bin/env bash
# A long table and the Escape key: at a terminal Escape stops the table and the rows written so
# far stay in the file; headless, the keys belong to the prompts, so an Escape typed after the
# dialogue waits for the menu and the table runs to its end.
set -euo pipefail
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$bin")/scrnclrs.dat" "$work/" 2>/dev/null ||
  cp "$(dirname "$0")/../../data/scrnclrs.dat" "$work/"
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# Headless: 128001 rows (M = 0 to 1000 by 1/128, exact in single precision), then Escape (an unknown key at the isentropic
# menu), "E" and "E".
printf ' 1Fkeep.dat\r0\r1000\r0.0078125\r\033EE' | "$bin" > keep.txt || fail "exit status $?"
[ "$(wc -l < keep.dat)" -eq 128003 ] || fail "headless table has $(wc -l < keep.dat) lines"
grep -q "stopped by Escape" keep.txt && fail "headless table stopped by a scripted key"

if ! command -v python3 >/dev/null; then
  echo "e2e table escape: terminal part skipped, no python3 to drive a pseudo-terminal"
  exit 0
fi
python3 - "$bin" <<'PY'
import os, pty, select, struct, sys, termios, fcntl, time

binary = sys.argv[1]
pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.execv(binary, [binary])

def read_until(text, seconds):
    out = b""
    end = time.time() + seconds
    while time.time() < end and text not in out:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return out

failures = []
read_until(b"\x1b[?1049h", 5)
os.write(fd, b" ")
read_until(b"MAIN MENU", 5)
os.write(fd, b"1")
read_until(b"Isentropic Flow Function Calculator", 5)
os.write(fd, b"F")
read_until(b"What is the name of the file", 5)
# A million Mach numbers; Escape typed with the last Enter, so it is waiting when the table
# starts.
os.write(fd, b"esc.dat\r0.00001\r10\r0.00001\r\x1b")
if b"stopped by Escape" not in read_until(b"stopped by Escape", 30):
    failures.append("no message after Escape")
os.write(fd, b"x")
if b"Isentropic Flow Function Calculator" not in read_until(b"Isentropic Flow Function Calculator", 5):
    failures.append("not back at the isentropic menu")
os.write(fd, b"EE")
read_until(b"\x1b[?1049l", 5)
_, status = os.waitpid(pid, 0)
if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
    failures.append("exit status %d" % status)

with open("esc.dat", "rb") as f:
    data = f.read()
lines = data.split(b"\r\n")
if lines[-1] != b"":
    failures.append("the last line is cut short")
rows = len(lines) - 3
if not 0 < rows < 1000000:
    failures.append("%d rows written, expected a stop before the end" % rows)
if any(len(line.split(b",")) != 8 for line in lines[2:-1]):
    failures.append("a row without its eight values")
if failures:
    print("FAIL:", "; ".join(failures))
    sys.exit(1)
PY
echo "e2e table escape: ok"
