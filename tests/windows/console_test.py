#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The console paths of vantor-cli.exe and vantor-sim.exe under Wine
(tools/windows/test.sh console), in a lab of two devices: Linux vantor-sim
emulates one device on the first, vantor-sim.exe runs on the second.

  console_test.py ROOT      (in the lab's PC namespace; WINEPREFIX and
                             VANTOR_WINDOWS_BIN set, as with-prefix.sh does)

What it shows, each beside what the Linux vantor-cli does:
  output    a write that fails (/dev/full) is exit 6 with the reason on
            standard error; a pipe whose reader is gone is as quiet as on
            Linux; a standard output closed at the start is exit 6 with the
            reason.
  progress  scan on a pseudo-terminal that says it is dumb (TERM=dumb, the
            way to have the fallback of a console without escape
            sequences, which Wine's console never is): the progress line is
            redrawn with carriage returns and spaces, no escape sequence.
  prompt    set-ip on a pseudo-terminal: the prompt shows, what is typed is
            not echoed, Ctrl+Z Enter and Ctrl+D Enter (alone or after some
            characters) leave it with exit 5 and nothing sent, a wrong
            password is exit 5, the right one goes through, and so does a
            password of German and Chinese letters (typed in UTF-8, read by
            the console whatever its code page).
  stop      watch ends with 0 on Ctrl+C typed on its terminal and on SIGINT
            to its process; so does vantor-sim.exe.
  sim       vantor-sim.exe under Wine in a device namespace answers the
            Linux vantor-cli in the PC namespace.

Wine's console in a Unix terminal (conhost) turns the terminal's echo and
line editing off only once the program first reads the console, and leaves
the terminal's signal keys on: Ctrl+C comes to the program as the SIGINT the
terminal sends, which Wine turns into CTRL_C_EVENT, while Ctrl+Z would be
the terminal's suspend key, whose SIGTSTP makes Wine's console drop the line
typed so far. So the terminal here has no suspend key (stty susp undef), as a
Windows console has none, and keys are typed once the terminal's echo is off,
as they would be at a prompt on Windows.
"""
import json
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

ROOT = sys.argv[1]
BIN = os.environ["VANTOR_WINDOWS_BIN"]
WINE_RUN = os.path.join(ROOT, "tools/windows/wine-run.sh")
WITH_PREFIX = os.path.join(ROOT, "tools/windows/with-prefix.sh")
LINUX_CLI = os.path.join(ROOT, "build/cli/vantor-cli")
LINUX_SIM = os.path.join(ROOT, "build/sim/vantor-sim")
CLI_EXE = os.path.join(BIN, "vantor-cli.exe")
SIM_EXE = os.path.join(BIN, "vantor-sim.exe")

MAC = "02:5A:00:00:00:01"
PASSWORD = "demo-Secret-1"
# A second device of the Linux emulator, whose password is not ASCII.
WIDE_MAC = "02:5A:00:00:00:02"
WIDE_PASSWORD = "Grüße-密码-1"
SIM_MAC = "02:5A:00:00:01:01"

failures = []
work = tempfile.mkdtemp(prefix="vantor-console.")


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def until(condition, seconds):
    """Polls condition until it holds or `seconds` pass; returns whether it held."""
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)


def lab_list(name):
    return os.environ[name].split()


def write_config(path, mac, name, ip, more=()):
    """An emulator's configuration: the device `mac`, and `more` devices
    given as (mac, name, ip, password)."""
    devices = [(mac, name, ip, PASSWORD)] + list(more)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"devices": [{"mac": m, "ip": i, "mask": "255.255.255.0", "name": n,
                                "firmware": "2.4.1", "serial": "QX-" + m[-5:].replace(":", ""),
                                "password": p} for m, n, i, p in devices]}, f, ensure_ascii=False)


def requests(log, kind):
    try:
        with open(log) as f:
            return [line for line in f if '"request":"%s"' % kind in line]
    except FileNotFoundError:
        return []


ESCAPES = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


class Terminal:
    """A program on a pseudo-terminal of its own, as started from a shell."""

    def __init__(self, argv, env=None):
        self.seen = b""
        self.status = None
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                attributes = termios.tcgetattr(0)
                attributes[6][termios.VSUSP] = 0  # no suspend key, as on a Windows console
                termios.tcsetattr(0, termios.TCSANOW, attributes)
                os.execve(argv[0], argv, dict(os.environ, **(env or {})))
            finally:
                os._exit(127)

    def pump(self):
        while select.select([self.fd], [], [], 0)[0]:
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            if not data:
                return
            self.seen += data

    def text(self):
        """What the terminal showed, without the console's cursor movements."""
        self.pump()
        return ESCAPES.sub(b"", self.seen).decode("utf-8", "replace")

    def expect(self, wanted, seconds=60):
        """Waits for `wanted` on the terminal, spaces aside: the console draws
        some spaces as cursor moves, and wraps lines at its width."""
        def compact(text):
            return re.sub(r"\s+", "", text)
        return until(lambda: compact(wanted) in compact(self.text()), seconds)

    def echo_off(self):
        return not termios.tcgetattr(self.fd)[3] & termios.ECHO

    def type(self, keys):
        os.write(self.fd, keys)

    def ended(self):
        self.pump()
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def wait(self, seconds):
        """The exit code, or None when the program is still running after `seconds`."""
        until(self.ended, seconds)
        return self.status

    def stop(self):
        if not self.ended():
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def wine_pid(parent, program):
    """The process of the Windows `program` that wine-run.sh (`parent`) runs:
    the script becomes its time limit, whose child wine becomes the program.
    Before that the script's own children come and go."""
    found = []

    def look():
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/stat" % pid) as f:
                    # pid (name) state ppid ...: the name may hold spaces.
                    if int(f.read().rsplit(")", 1)[1].split()[1]) != parent:
                        continue
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    if os.path.basename(program).encode() in f.read():
                        found.append(int(pid))
                        return True
            except (OSError, IndexError, ValueError):
                pass  # gone meanwhile
        return False
    return found[0] if until(look, 30) else None


def sigint_ends_it(what, before, program, arguments, ready):
    """Runs `program` (through `before`, then wine-run.sh) without a terminal,
    waits for `ready` in what it prints, sends SIGINT to its process and
    checks it ends with 0, as the Linux programs do on SIGINT."""
    out = os.path.join(work, "sigint.out")
    pid_file = os.path.join(work, "sigint.pid")
    for stale in (out, pid_file):
        if os.path.exists(stale):
            os.remove(stale)
    # The shell tells the process that becomes wine-run.sh's time limit.
    script = 'exec "$@" >"%s" 2>&1 & echo $! >"%s"; wait $!' % (out, pid_file)
    runner = subprocess.Popen(before + ["sh", "-c", script, "sh", WINE_RUN, program] + arguments,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def printed():
        try:
            with open(out, "rb") as f:
                return ready in f.read()
        except FileNotFoundError:
            return False
    code = None
    try:
        if check(until(printed, 180), "%s without a terminal: it starts" % what):
            with open(pid_file) as f:
                pid = wine_pid(int(f.read()), program)
            if check(pid is not None, "%s without a terminal: its process is found" % what):
                os.kill(pid, signal.SIGINT)
                code = runner.wait(30)
    except subprocess.TimeoutExpired:
        pass
    finally:
        if runner.poll() is None:
            runner.kill()
            runner.wait()
    check(code == 0, "%s without a terminal: SIGINT to the program ends it with 0: %s" % (what, code))


# ---------------------------------------------------------------- the lab

devices = lab_list("VANTOR_LAB_DEVICES")
device_addrs = lab_list("VANTOR_LAB_DEVICE_ADDRS")
if len(devices) != 2:
    sys.exit("console_test: needs a lab of two devices")

linux_log = os.path.join(work, "linux-sim.log")
write_config(os.path.join(work, "linux.json"), MAC, "Console north", device_addrs[0].split("/")[0],
             [(WIDE_MAC, "Console wide", device_addrs[0].split("/")[0].rsplit(".", 1)[0] + ".200", WIDE_PASSWORD)])
linux_sim = subprocess.Popen(["ip", "netns", "exec", devices[0], LINUX_SIM, "--config",
                              os.path.join(work, "linux.json"), "--log", linux_log],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def listening(namespace):
    out = subprocess.run(["ip", "netns", "exec", namespace, "ss", "-Hlun", "sport = :60000"],
                         capture_output=True, text=True).stdout
    return bool(out.strip())


if not until(lambda: listening(devices[0]), 20):
    sys.exit("console_test: Linux vantor-sim did not start")


def run(argv, stdout=subprocess.DEVNULL, shell_redirect=None):
    """(exit code, standard error) of argv; shell_redirect is a redirection of
    standard output that only a shell can make (>&-)."""
    err = os.path.join(work, "err")
    if shell_redirect:
        argv = ["sh", "-c", 'exec "$@" ' + shell_redirect, "sh"] + argv
    with open(err, "wb") as e:
        code = subprocess.run(argv, stdout=stdout, stderr=e, stdin=subprocess.DEVNULL, timeout=300).returncode
    with open(err, "rb") as e:
        return code, e.read().decode("utf-8", "replace").replace("\r\n", "\n")


# ---------------------------------------------------------------- output

REASON = "vantor-cli: could not write the output: "


def closed_pipe(argv):
    # A reader gone before the first write, every time: its end is closed
    # before the program starts.
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        return run(argv, stdout=write_end)
    finally:
        os.close(write_end)


def full_disk(argv):
    with open("/dev/full", "wb") as full:
        return run(argv, stdout=full)


def closed_output(argv):
    return run(argv, shell_redirect=">&-")


def one_reason(err):
    return err.startswith(REASON) and err.endswith("\n") and err.count("\n") == 1 and len(err) > len(REASON) + 1


# (what, how, the Linux program's outcome, what the Windows one must show)
output_cases = [
    ("a full disk", full_disk,
     lambda code, err: code == 6 and err == REASON + "No space left on device\n",
     lambda code, err: code == 6 and one_reason(err)),
    ("a pipe whose reader is gone", closed_pipe,
     # Linux dies of SIGPIPE without a word (exit 6 where SIGPIPE is ignored);
     # Windows has no such signal, and ends with 6 as quietly.
     lambda code, err: code in (-signal.SIGPIPE, 6) and err == "",
     lambda code, err: code == 6 and err == ""),
    ("standard output closed at the start", closed_output,
     lambda code, err: code == 6 and err == REASON + "Bad file descriptor\n",
     lambda code, err: code == 6 and one_reason(err)),
]
commands = [["scan", "--format", "csv", "--timeout", "1"], ["version", MAC, "--timeout", "2"]]
for what, how, linux_ok, windows_ok in output_cases:
    for command in commands:
        code, err = how([LINUX_CLI] + command)
        check(linux_ok(code, err), "output, %s: Linux vantor-cli %s: %d %r" % (what, command[0], code, err))
        code, err = how([WINE_RUN, CLI_EXE] + command)
        check(windows_ok(code, err), "output, %s: vantor-cli.exe %s: %d %r" % (what, command[0], code, err))


# ---------------------------------------------------------------- prompt

# ---------------------------------------------------------------- progress

# Wine's console hides and shows the cursor around each write, and draws a
# run of spaces as an erase to the end of the line and a move past them;
# any other escape came from the program (its own erase comes before text).
WINE_DRAWING = re.compile(rb"\x1b\[\?25[hl]|\x1b\[K\x1b\[[0-9]+C")
t = Terminal([WINE_RUN, CLI_EXE, "scan", "--timeout", "2", "--format", "csv"], env={"TERM": "dumb"})
code = t.wait(120)
t.pump()
raw = WINE_DRAWING.sub(b"", t.seen)
check(code == 0 and b"\rscanning" in raw, "progress, dumb terminal: drawn with carriage returns: %s %r" % (code, raw))
check(b"\x1b" not in raw, "progress, dumb terminal: no escape sequence: %r" % raw)
t.stop()


# ---------------------------------------------------------------- prompt

prompt_cases = [
    # (what, device, keys after the prompt, exit code, whether set-address is sent)
    ("Ctrl+Z Enter", MAC, b"\x1a\r", 5, False),
    ("typed, then Ctrl+Z Enter", MAC, b"abc\x1a\r", 5, False),
    ("Ctrl+D Enter", MAC, b"\x04\r", 5, False),
    ("typed, then Ctrl+D Enter", MAC, b"abc\x04\r", 5, False),
    ("a wrong password", MAC, b"abc-wrong\r", 5, False),
    ("the password", MAC, PASSWORD.encode() + b"\r", 0, True),
    ("a password of German and Chinese letters", WIDE_MAC, WIDE_PASSWORD.encode() + b"\r", 0, True),
]
for what, mac, keys, code_wanted, sent in prompt_cases:
    prompt = "Password for %s:" % mac
    address = "203.0.113.90" if mac == MAC else "203.0.113.91"
    before = len(requests(linux_log, "set-address"))
    # Wine's console reads the terminal's keys in its locale's encoding.
    t = Terminal([WINE_RUN, CLI_EXE, "set-ip", mac, "--address", address, "--mask", "255.255.255.0"],
                 env={"LC_ALL": "C.UTF-8"})
    shown = check(t.expect(prompt), "prompt, %s: the prompt shows: %r" % (what, t.text()))
    if shown:
        check(until(t.echo_off, 20), "prompt, %s: the console reads the keyboard with echo off" % what)
        t.type(keys)
    code = t.wait(60)
    text = t.text()
    check(code == code_wanted, "prompt, %s: exit %s (want %d): %r" % (what, code, code_wanted, text))
    typed = keys.rstrip(b"\r\x1a\x04").decode("utf-8")
    check(not typed or typed not in text.split(prompt, 1)[-1], "prompt, %s: nothing typed is echoed: %r" % (what, text))
    if code_wanted == 5 and b"wrong" not in keys:
        check("no password was given; nothing was sent" in text, "prompt, %s: says nothing was sent: %r" % (what, text))
    # The emulator takes requests in order: once it logged a later link test,
    # a set-address sent by this run would be in the log too.
    subprocess.run([LINUX_CLI, "link", MAC], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    until(lambda: requests(linux_log, "link-test"), 10)
    after = len(requests(linux_log, "set-address"))
    check((after > before) == sent, "prompt, %s: set-address %s" % (what, "sent" if sent else "never sent"))
    t.stop()


# ---------------------------------------------------------------- stop

t = Terminal([WINE_RUN, CLI_EXE, "watch", "--interval", "1", "--format", "table"])
if check(t.expect("appeared"), "stop, watch on a terminal: the device appears: %r" % t.text()):
    t.type(b"\x03")
    code = t.wait(45)
    check(code == 0, "stop, watch on a terminal: Ctrl+C ends it with 0 (Linux: 0 on SIGINT): %s %r" % (code, t.text()))
t.stop()

sigint_ends_it("stop, watch", [], CLI_EXE, ["watch", "--interval", "1"], b"appeared")


# ---------------------------------------------------------------- sim

# vantor-sim.exe on a terminal in the second device's namespace, with a Wine
# prefix of its own made there (Wine's sockets live in its server).
sim_log = os.path.join(work, "windows-sim.log")
write_config(os.path.join(work, "windows.json"), SIM_MAC, "Console south", device_addrs[1].split("/")[0])
sim = Terminal([shutil.which("ip"), "netns", "exec", devices[1], WITH_PREFIX, WINE_RUN, SIM_EXE, "--config",
                os.path.join(work, "windows.json"), "--log", sim_log])
if check(sim.expect("requests on UDP port 60000", 180), "sim: vantor-sim.exe starts: %r" % sim.text()):
    scan = subprocess.run([LINUX_CLI, "scan", "--format", "json", "--timeout", "2"], capture_output=True, text=True)
    macs = sorted(d.get("mac") for d in json.loads(scan.stdout or "[]"))
    check(macs == sorted([MAC, WIDE_MAC, SIM_MAC]),
          "sim: Linux vantor-cli scan finds the device of vantor-sim.exe beside Linux vantor-sim: %s %r" %
          (macs, scan.stderr))
    check(len(requests(sim_log, "scan")) >= 1, "sim: vantor-sim.exe logged the scan")
    sim.type(b"\x03")
    code = sim.wait(30)
    check(code == 0, "sim: Ctrl+C ends vantor-sim.exe with 0 (Linux: 0 on SIGINT): %s %r" % (code, sim.text()))
sim.stop()

# The same by SIGINT to the program, with a prefix of its own again.
sigint_ends_it("sim", ["ip", "netns", "exec", devices[1], WITH_PREFIX], SIM_EXE,
               ["--config", os.path.join(work, "windows.json"), "--log", sim_log + ".2"], b"requests on UDP port")

linux_sim.terminate()
linux_sim.wait()
subprocess.run(["rm", "-rf", work])
if failures:
    print("console_test: %d checks failed" % len(failures))
    sys.exit(1)
print("console_test: every check passed")
