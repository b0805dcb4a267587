#!/usr/bin/env bash
# The real binary on a pseudo-terminal: raw mode while it runs, and the terminal given back
# (echo, canonical input, main screen) on every way out.
set -euo pipefail
bin=$(readlink -f "$1")
if ! command -v python3 >/dev/null; then
  echo "e2e terminal: skipped, no python3 to drive a pseudo-terminal"
  exit 0
fi
python3 - "$bin" <<'PY'
import fcntl, os, pty, select, signal, struct, sys, termios, time

binary = sys.argv[1]

def start(rows=25, cols=80):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.chdir(os.path.dirname(binary))
        os.execv(binary, [binary])
    return pid, fd

def drain(fd, seconds=0.6):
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

def cooked(fd):
    lflag = termios.tcgetattr(fd)[3]
    return bool(lflag & termios.ECHO) and bool(lflag & termios.ICANON)

failures = []
def check(condition, what):
    if not condition:
        failures.append(what)

# Each way out from the main menu: the keys or signal that end the run, and how it must end.
ways_out = [
    ("E from the main menu", b"E", None, lambda s: os.WIFEXITED(s) and os.WEXITSTATUS(s) == 0),
    ("Ctrl-C", b"\x03", None, lambda s: os.WIFSIGNALED(s) or os.WEXITSTATUS(s) != 0),
    ("SIGTERM", b"", signal.SIGTERM, lambda s: True),
    ("SIGHUP", b"", signal.SIGHUP, lambda s: True),
]
for name, keys, sig, ended_well in ways_out:
    pid, fd = start()
    first = drain(fd)
    check(not cooked(fd), name + ": raw mode while running")
    check(b"\x1b[?1049h" in first, name + ": alternate screen")
    os.write(fd, b" ")  # past the about screen
    shown = drain(fd)
    check("MAIN MENU".encode() in shown, name + ": main menu drawn")
    if keys:
        os.write(fd, keys)
    if sig is not None:
        os.kill(pid, sig)
    rest = drain(fd)
    _, status = os.waitpid(pid, 0)
    check(ended_well(status), name + ": exit status %d" % status)
    check(cooked(fd), name + ": echo and canonical input restored")
    check(b"\x1b[?1049l" in shown + rest, name + ": main screen restored")
    os.close(fd)

# A terminal smaller than 80x25 gets a notice instead of the screen.
pid, fd = start(rows=20, cols=60)
small = drain(fd)
check(b"80x25" in small, "small terminal: notice shown")
os.kill(pid, signal.SIGTERM)
drain(fd, 0.3)
os.waitpid(pid, 0)
check(cooked(fd), "small terminal: restored")
os.close(fd)

# Keys typed while the notice shows are ignored: the space that would pass the about screen does
# nothing; once the terminal is 80x25 the about screen is drawn, and a key then passes it.
pid, fd = start(rows=20, cols=60)
drain(fd)
os.write(fd, b" 1")
drain(fd, 0.3)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
grown = drain(fd)
check(b"Version" in grown and b"MAIN MENU" not in grown,
      "small terminal: keys behind the notice ignored")
os.write(fd, b" ")
check(b"MAIN MENU" in drain(fd), "small terminal: keys act once it is large enough")
os.write(fd, b"E")
drain(fd, 0.3)
_, status = os.waitpid(pid, 0)
check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "small terminal: E ends the run")
os.close(fd)

if failures:
    print("FAIL:", "; ".join(failures))
    sys.exit(1)
print("e2e terminal: ok")
PY
