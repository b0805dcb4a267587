#!/usr/bin/env bash
# The flow simulator on a pseudo-terminal: a million-step run writing its file shows its rows
# while it works, and Ctrl-C ends the program in the middle of it, with the terminal given back and the
# file holding whole lines.
set -euo pipefail
bin=$(readlink -f "$1")
if ! command -v python3 >/dev/null; then
  echo "e2e flow_simulator_terminal: skipped, no python3 to drive a pseudo-terminal"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$bin")/scrnclrs.dat" "$work/"
python3 - "$bin" "$work" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time

binary, work = sys.argv[1], sys.argv[2]

pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.chdir(work)
    os.execv(binary, [binary])

def drain(seconds):
    out = b""
    end = time.time() + seconds
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return out

def cooked():
    lflag = termios.tcgetattr(fd)[3]
    return bool(lflag & termios.ECHO) and bool(lflag & termios.ICANON)

failures = []
def check(condition, what):
    if not condition:
        failures.append(what)

drain(0.5)
# Past the about screen; the simulator; "F" with a file; M1 = .5, n = 10^6, friction .1.
for keys in [b" ", b"7", b"F", b"big.dat\r", b".5\r", b"1000000\r", b"N", b"N", b".1\r"]:
    os.write(fd, keys)
    drain(0.2)
os.write(fd, b"N")
working = drain(0.8)
check(b"100fdx/D" in working, "run screen drawn")
# Rows keep coming while the run works: x/L values such as .1 or .2 appear on the way.
check(working.count(b"\xe2\x94\x82 .") >= 2 or working.count(b"\xb3 .") >= 2,
      "rows shown while the run works")
os.write(fd, b"\x03")
# The program ends on the signal, not by finishing the run (which would wait at the result
# capture); a busy machine may take a moment to let it.
rest = b""
ended, status = 0, 0
deadline = time.time() + 10
while ended == 0 and time.time() < deadline:
    rest += drain(0.1)
    ended, status = os.waitpid(pid, os.WNOHANG)
if ended == 0:
    failures.append("Ctrl-C did not end the program")
    os.kill(pid, 9)
    os.waitpid(pid, 0)
else:
    check(os.WIFSIGNALED(status) and os.WTERMSIG(status) == 2, "ended by SIGINT (status %d)" % status)
    check(b"Press M for memory" not in rest, "the run was not finished first")
check(cooked(), "echo and canonical input restored")
check(b"\x1b[?1049l" in rest, "main screen restored")
os.close(fd)

data = open(os.path.join(work, "big.dat"), "rb").read()
check(data.startswith(b"x/L,M,T/T1,p/p1,Po/Po1,A/A1,To/To1,w/w1,100fdx/D\r\n"), "file header")
check(data.count(b"\r\n") > 1, "rows written before Ctrl-C")
check(data.endswith(b"\r\n"), "file ends with a whole line")

if failures:
    print("FAIL:", "; ".join(failures))
    sys.exit(1)
print("e2e flow_simulator_terminal: ok")
PY
