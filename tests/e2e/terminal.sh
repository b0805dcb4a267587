#!/usr/bin/env bash
# The real binary on a pseudo-terminal: raw mode while it runs, and the terminal given back
# (echo, canonical input, main screen) on every way out.
set -euo pipefail
bin=$(readlink -f "$1")
if ! command -v python3 >/dev/null; then
  echo "e2e terminal: skipped, no python3 to drive a pseudo-terminal"
  exit 77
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

# The program's output is awaited, never timed: each wait ends as soon as the expected bytes
# have come (or the program has ended and closed the terminal), and gives up only after a
# generous timeout, which a loaded machine never reaches.
TIMEOUT = 30.0

def read_until(fd, done):
    """Reads from the terminal until done(bytes so far) holds, the program has closed the
    terminal, or the timeout has passed; returns the bytes read."""
    out = b""
    end = time.monotonic() + TIMEOUT
    while not done(out) and time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # EIO: every holder of the other side has closed it
                break
            if not chunk:
                break
            out += chunk
    return out

def settle(fd, seconds):
    """Reads for a fixed time: only where the test must show that something does NOT happen
    (keys ignored), which no screen content can signal."""
    out = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return out

def wait_for(fd, text):
    return read_until(fd, lambda out: text in out)

def wait_for_end(fd):
    return read_until(fd, lambda out: False)

def reap(pid, name):
    """The exit status of a program that has closed its terminal; one still running after the
    timeout is a failure, and is killed so that the test ends."""
    done, status = os.waitpid(pid, os.WNOHANG)
    if done == 0:
        end = time.monotonic() + TIMEOUT
        while done == 0 and time.monotonic() < end:
            time.sleep(0.05)
            done, status = os.waitpid(pid, os.WNOHANG)
    if done == 0:
        failures.append(name + ": still running")
        os.kill(pid, signal.SIGKILL)
        _, status = os.waitpid(pid, 0)
    return status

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
    first = wait_for(fd, b"Version 1.0")  # the about screen
    check(b"Version 1.0" in first, name + ": about screen drawn")
    check(not cooked(fd), name + ": raw mode while running")
    check(b"\x1b[?1049h" in first, name + ": alternate screen")
    os.write(fd, b" ")  # past the about screen
    shown = wait_for(fd, b"MAIN MENU")
    check(b"MAIN MENU" in shown, name + ": main menu drawn")
    if keys:
        os.write(fd, keys)
    if sig is not None:
        os.kill(pid, sig)
    rest = wait_for_end(fd)
    status = reap(pid, name)
    check(ended_well(status), name + ": exit status %d" % status)
    check(cooked(fd), name + ": echo and canonical input restored")
    check(b"\x1b[?1049l" in shown + rest, name + ": main screen restored")
    os.close(fd)

# A terminal smaller than 80x25 gets a notice instead of the screen.
pid, fd = start(rows=20, cols=60)
small = wait_for(fd, b"80x25")
check(b"80x25" in small, "small terminal: notice shown")
os.kill(pid, signal.SIGTERM)
wait_for_end(fd)
reap(pid, "small terminal")
check(cooked(fd), "small terminal: restored")
os.close(fd)

# Keys typed while the notice shows are ignored: the space that would pass the about screen does
# nothing; once the terminal is 80x25 the about screen is drawn, and a key then passes it.
pid, fd = start(rows=20, cols=60)
wait_for(fd, b"80x25")
os.write(fd, b" 1")
settle(fd, 0.5)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
grown = wait_for(fd, b"Version")
check(b"Version" in grown and b"MAIN MENU" not in grown,
      "small terminal: keys behind the notice ignored")
os.write(fd, b" ")
check(b"MAIN MENU" in wait_for(fd, b"MAIN MENU"), "small terminal: keys act once it is large enough")
os.write(fd, b"E")
wait_for_end(fd)
status = reap(pid, "small terminal: E")
check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "small terminal: E ends the run")
os.close(fd)

if failures:
    print("FAIL:", "; ".join(failures))
    sys.exit(1)
print("e2e terminal: ok")
PY
