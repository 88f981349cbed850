#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
# Debian's own Python: pyatspi and its introspection data are Debian packages.
"""The main job without a mouse, as a screen reader user does it.

Runs in the lab's PC namespace (lab.sh with --devices 1). The real window
under Xvfb, on a private D-Bus session with its own AT-SPI bus; every step is
a key pressed through the X server (xdotool), and every check reads what a
screen reader would read: the accessible tree and the events that reach a
pyatspi listener. The walk: the device appears in the list, Tab into the
list selects it, its cells offer the double-click's action, Shift+F10 and
the menu key open the device menu with its first item active, that item leads to the
set address dialog, whose fields are named and reachable with Tab,
"Suggest settings" and the end of the next scan are heard, and the emulator
takes the new address.

    atspi_walk_test.py --vantor PATH --sim PATH [--screenshot FILE.png]

Exit 0 on success, 1 on a failed check, 77 (skipped) when the AT-SPI
packages are not installed.
"""

import argparse
import importlib.util
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

DEVICE_MAC = "02:EA:00:00:00:24"
DEVICE_ADDRESS = "203.0.113.77"  # outside the PC's subnet: the re-address path
DEVICE_NAME = "walker"
DEVICE_PASSWORD = "pw-walker"
REQUEST_PORT = 60000
OPEN_ITEM = "Open web page or set IP address..."
FIXED_MODE = "Use following IP Address"
STEP_TIMEOUT = 20.0  # a scan takes about six seconds

# What the walk needs that a machine may lack, with the Debian package that
# brings it (all in tools/debian-packages.txt).
NEEDED_PROGRAMS = {
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "dbus-daemon": "dbus-daemon",
}
NEEDED_FILES = {
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
}


class WalkFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise WalkFailed(message)


def missing_packages():
    missing = set()
    for program, package in NEEDED_PROGRAMS.items():
        if shutil.which(program) is None:
            missing.add(package)
    for path, package in NEEDED_FILES.items():
        if not os.access(path, os.X_OK):
            missing.add(package)
    if importlib.util.find_spec("pyatspi") is None:
        missing.add("python3-pyatspi")
    else:
        try:
            import gi
            gi.require_version("Atspi", "2.0")
        except (ImportError, ValueError):
            missing.add("gir1.2-atspi-2.0")
    return sorted(missing)


class Processes:
    """What the walk starts, each stopped by its own id at the end."""

    def __init__(self):
        self.started = []

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.started.append((name, process))
        return process

    def stop_all(self):
        for _, process in reversed(self.started):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for _, process in reversed(self.started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def read_line_from(fd, what):
    """The first line a child writes to `fd` (its display or bus address)."""
    data = b""
    with os.fdopen(fd, "rb") as stream:
        while not data.endswith(b"\n"):
            chunk = stream.read(1)
            check(chunk, f"{what} ended before it gave its address")
            data += chunk
    return data.decode().strip()


def namespace_inode(path):
    return os.stat(path).st_ino


def udp_port_bound(pid, port):
    try:
        with open(f"/proc/{pid}/net/udp", encoding="ascii") as table:
            next(table)
            return any(line.split()[1].endswith(f":{port:04X}") for line in table)
    except OSError:
        return False


def start_emulator(processes, sim, work):
    lab_devices = os.environ["VANTOR_LAB_DEVICES"].split()
    lab_ifs = os.environ["VANTOR_LAB_DEVICE_IFS"].split()
    check(lab_devices, "the lab has no device namespace")
    config = os.path.join(work, "sim.json")
    log = os.path.join(work, "sim.log")
    with open(config, "w", encoding="utf-8") as f:
        json.dump({"devices": [{
            "mac": DEVICE_MAC, "ip": DEVICE_ADDRESS, "name": DEVICE_NAME,
            "firmware": "fw-" + DEVICE_NAME, "serial": "SN-" + DEVICE_NAME,
            "password": DEVICE_PASSWORD}]}, f)
    process = processes.start(
        "vantor-sim",
        ["ip", "netns", "exec", lab_devices[0], sim, "--config", config,
         "--interface", lab_ifs[0], "--log", log])
    target = namespace_inode(f"/run/netns/{lab_devices[0]}")
    deadline = time.monotonic() + 10

    def ready():
        # Until `ip` has entered the namespace and exec'd the emulator, the
        # pid's sockets are those of the PC's namespace.
        try:
            inside = namespace_inode(f"/proc/{process.pid}/ns/net") == target
        except OSError:
            return False
        return inside and udp_port_bound(process.pid, REQUEST_PORT)

    while not ready():
        check(process.poll() is None, "vantor-sim ended at its start")
        check(time.monotonic() < deadline, "vantor-sim did not bind its port")
        try:
            process.wait(timeout=0.02)
        except subprocess.TimeoutExpired:
            pass
    return log


def start_display(processes):
    read_end, write_end = os.pipe()
    processes.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    return ":" + read_line_from(read_end, "Xvfb")


def start_session_bus(processes, environment, log):
    """A session bus of the walk's own; what it and the AT-SPI services it
    starts say goes to `log`."""
    read_end, write_end = os.pipe()
    processes.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                                    f"--print-address={write_end}"],
                    pass_fds=(write_end,), env=environment, stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    return read_line_from(read_end, "dbus-daemon")


class Walk:
    def __init__(self, args, work, processes):
        self.args = args
        self.work = work
        self.processes = processes
        self.announced = []   # (object name, description) in the order heard
        self.focused = []     # (role name, name, object) in the order focused
        self.app = None

    # ---- the accessible side, as a screen reader sees it ------------------

    def listen(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        # Wakes the loop so a wait can see its deadline; events wake it too.
        GLib.timeout_add(50, lambda: True)
        pyatspi.Registry.registerEventListener(
            self.on_event, "object:property-change:accessible-description", "object:state-changed:focused")

    def on_event(self, event):
        try:
            if event.type.startswith("object:property-change:accessible-description"):
                self.announced.append((event.source.name, event.source.description))
            elif event.detail1 == 1:
                self.focused.append((event.source.getRoleName(), event.source.name, event.source))
        except Exception:  # an object gone by the time it is read
            pass

    def wait(self, what, condition, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            result = condition()
            if result:
                return result
            check(time.monotonic() < deadline, f"timed out waiting for {what}")
            check(self.vantor.poll() is None, f"vantor ended (exit {self.vantor.returncode}) while waiting for {what}")
            self.context.iteration(True)

    def heard(self, pattern, after=0):
        for _, description in self.announced[after:]:
            found = re.search(pattern, description or "")
            if found:
                return found
        return None

    def find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.vantor.pid:
                    return app
            except Exception:  # an application that left the bus meanwhile
                continue
        return None

    def descendants(self, root, predicate, limit=4000):
        found, stack = [], [root]
        while stack and limit > 0:
            node = stack.pop()
            limit -= 1
            if node is None:
                continue
            try:
                if predicate(node):
                    found.append(node)
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount - 1, -1, -1))
            except Exception:
                continue
        return found

    def label_of(self, node):
        """What a screen reader names a field by: the labels that say they
        label it, else its own name (a combo box's name is its value)."""
        labels = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        if labels:
            return " ".join(labels)
        return "" if node.getRole() == self.pyatspi.ROLE_COMBO_BOX else (node.name or "")

    def text_of(self, node):
        try:
            return node.queryText().getText(0, -1)
        except NotImplementedError:
            return None

    def showing_windows(self, role):
        states = self.pyatspi
        return [w for w in (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
                if w is not None and w.getRole() == role and w.getState().contains(states.STATE_SHOWING)]

    def showing(self, node):
        try:
            return node.getState().contains(self.pyatspi.STATE_SHOWING)
        except Exception:  # gone with the window it was in
            return False

    def focused_now(self):
        """The object that has the focus, by its state."""
        nodes = self.descendants(self.app, lambda n: n.getState().contains(self.pyatspi.STATE_FOCUSED))
        return nodes[-1] if nodes else None

    def table(self):
        tables = self.descendants(self.app, lambda n: n.getRole() == self.pyatspi.ROLE_TABLE)
        return tables[0] if tables else None

    def row_texts(self, table):
        t = table.queryTable()
        return [[(t.getAccessibleAt(r, c).name if t.getAccessibleAt(r, c) else "") for c in range(t.nColumns)]
                for r in range(t.nRows)]

    # ---- the keyboard ------------------------------------------------------

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "30", *names], env=self.environment, check=True)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.environment, check=True)

    def tab_to(self, predicate, what, limit=25):
        """Tab until the focused object satisfies `predicate`; the objects
        passed on the way, as (role, name)."""
        passed = []
        for _ in range(limit):
            now = self.focused_now()
            if now is not None:
                passed.append((now.getRoleName(), now.name))
                if predicate(now):
                    return now, passed
            before = len(self.focused)
            self.keys("Tab")
            self.wait(f"the focus to move on towards {what}", lambda: len(self.focused) > before)
        raise WalkFailed(f"Tab never reached {what}; passed {passed}")

    def screenshot(self, path):
        if not path:
            return
        with open(path, "wb") as out:
            xwd = subprocess.Popen(["xwd", "-root", "-silent"], env=self.environment, stdout=subprocess.PIPE)
            pnm = subprocess.Popen(["xwdtopnm"], stdin=xwd.stdout, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            subprocess.run(["pnmtopng"], stdin=pnm.stdout, stdout=out, stderr=subprocess.DEVNULL, check=True)
        print(f"screenshot: {path}")

    # ---- the walk ----------------------------------------------------------

    def run(self):
        sim_log = start_emulator(self.processes, self.args.sim, self.work)
        display = start_display(self.processes)
        runtime = os.path.join(self.work, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ)
        env.update({
            "DISPLAY": display,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "LC_ALL": "C.UTF-8",
            "LANGUAGE": "en",
        })
        for name in ("WAYLAND_DISPLAY", "NO_AT_BRIDGE", "QT_ACCESSIBILITY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        self.bus_log = open(os.path.join(self.work, "bus.log"), "wb")
        env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(self.processes, env, self.bus_log)
        self.environment = env
        # pyatspi finds the AT-SPI bus through the session bus it is given.
        os.environ.update(env)
        self.listen()

        started = time.monotonic()
        app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.vantor_log = open(os.path.join(self.work, "vantor.log"), "wb")
        self.vantor = self.processes.start("vantor", [self.args.vantor, "-platform", "xcb"], env=app_env,
                                           stdout=self.vantor_log, stderr=subprocess.STDOUT)
        self.app = self.wait("vantor on the AT-SPI bus", self.find_app)

        # The scan the window starts on its own finds the device, and its end
        # is heard with the count.
        table = self.wait("the device list", self.table)
        self.wait("the device's row in the list's accessible tree",
                  lambda: any(DEVICE_ADDRESS in row for row in self.row_texts(table)))
        rows = self.row_texts(table)
        check(len(rows) == 1 and rows[0][1:] == [DEVICE_NAME, DEVICE_MAC],
              f"the list's row reads {rows}, not {DEVICE_ADDRESS}, {DEVICE_NAME}, {DEVICE_MAC}")
        self.wait("the end of the scan to be heard", lambda: self.heard(r"Scan complete\. Devices found: 1"))

        # Tab into the list: the row is selected, so the menu key acts on it.
        self.tab_to(lambda n: n.getRole() in (self.pyatspi.ROLE_TABLE, self.pyatspi.ROLE_TABLE_CELL),
                    "the device list")
        check(table.queryTable().isRowSelected(0), "Tab into the list selected no row")
        # What a screen reader offers on a cell is what a double-click does,
        # and the row's menu; not a toggle of the cell's selection.
        actions = table.queryTable().getAccessibleAt(0, 0).queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check(names == ["Press", "ShowMenu"], f"a device's cell offers the actions {names}")

        # Shift+F10, then the menu key: each opens the device menu with its
        # first item active, and that is what the focus events say. Escape
        # leaves the first one with the focus back in the list, and says so:
        # a screen reader that followed the menu hears the row again.
        for key in ("shift+F10", "Menu"):
            before = len(self.focused)
            self.keys(key)
            item = self.wait(f"a focused item of the device menu after {key}", lambda: next(
                (f for f in self.focused[before:] if f[0] == "menu item"), None))
            check(item[1] == OPEN_ITEM, f"{key} opened the device menu on {item[:2]!r}, not {OPEN_ITEM!r}")
            menu = item[2].parent
            check(menu is not None and menu.getRole() in (self.pyatspi.ROLE_MENU, self.pyatspi.ROLE_POPUP_MENU),
                  f"the focused menu item's parent is a {menu.getRoleName() if menu else None}, not a menu")
            names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
            check(names and names[0] == OPEN_ITEM, f"the device menu holds {names}")
            if key == "Menu":
                break
            closing = len(self.focused)
            self.keys("Escape")
            self.wait("the device menu to close on Escape", lambda: not self.showing(menu))
            back = self.focused_now()
            check(back is not None and back.getRole() in (self.pyatspi.ROLE_TABLE, self.pyatspi.ROLE_TABLE_CELL),
                  f"after Escape the focus is on {back.getRoleName() if back else None}, not in the list")
            told = self.wait("the focus told back on the device's row after Escape", lambda: next(
                (f for f in self.focused[closing:] if f[0] == "table cell"), None))
            check(told[1] == DEVICE_ADDRESS, f"after Escape the focus was told on the cell {told[1]!r}")

        # Its first item: the device is in another subnet, so the question
        # whether to give it a new address comes, with Yes to take.
        before = len(self.focused)
        self.keys("Return")
        self.wait("the subnet question's focus", lambda: next(
            (f for f in self.focused[before:] if f[0] == "push button"), None))
        question = self.focused_now()
        check(question is not None and question.name in ("Yes", "&Yes"),
              f"the subnet question opened with the focus on {question.name if question else None!r}")
        before = len(self.focused)
        self.keys("Return")

        # The set address dialog opens at the chosen address mode, where
        # reading starts, not on OK.
        opened = self.wait("the set address dialog's first focus", lambda: next(
            (f for f in self.focused[before:] if f[0] in ("radio button", "push button", "text")), None))
        check(opened[:2] == ("radio button", FIXED_MODE),
              f"the set address dialog opened with the focus on {opened[:2]!r}, not the chosen mode")
        check(opened[2].getState().contains(self.pyatspi.STATE_CHECKED), "the radio focused on opening is not chosen")
        # Shift+Tab leaves the group, Tab comes back into it at the chosen one.
        for key in ("shift+Tab", "Tab"):
            before = len(self.focused)
            self.keys(key)
            self.wait(f"the focus to move on {key}", lambda: len(self.focused) > before)
        back = self.focused[-1]
        check(back[:2] == ("radio button", FIXED_MODE),
              f"Tab into the address mode group lands on {back[:2]!r}, not the chosen one")

        # The set address dialog: every field it offers is named, and Tab
        # reaches each one (a field Tab cannot reach is no field for a
        # keyboard user).
        dialog = self.wait("the set address dialog", lambda: next(
            (d for d in self.showing_windows(self.pyatspi.ROLE_DIALOG) if "IP" in (d.name or "")), None))
        # The editor inside a combo box is the combo box's own part.
        editable = self.descendants(dialog, lambda n: n.getRole() in (
            self.pyatspi.ROLE_TEXT, self.pyatspi.ROLE_ENTRY, self.pyatspi.ROLE_COMBO_BOX, self.pyatspi.ROLE_RADIO_BUTTON)
            and n.parent.getRole() != self.pyatspi.ROLE_COMBO_BOX
            and n.getState().contains(self.pyatspi.STATE_FOCUSABLE)
            and n.getState().contains(self.pyatspi.STATE_ENABLED))
        check(len(editable) >= 3, f"the set address dialog offers {len(editable)} fields")
        unnamed = [(n.getRoleName(), self.text_of(n)) for n in editable if not self.label_of(n).strip()]
        check(not unnamed, f"fields without a name in the set address dialog: {unnamed}")
        # Tab reaches one button of the radio group, the chosen one; the
        # arrow keys choose among them.
        radio = ("radio button", "(one of the group)")
        wanted = {radio if n.getRole() == self.pyatspi.ROLE_RADIO_BUTTON else (n.getRoleName(), self.label_of(n))
                  for n in editable}
        passed = {radio if f[0] == "radio button" else (f[0], self.label_of(f[2]))
                  for f in self.tab_round(len(wanted) + 12)}
        unreached = wanted - passed
        check(not unreached, f"Tab does not reach {sorted(unreached)} in the set address dialog")
        self.screenshot(self.args.screenshot)

        # Suggest settings, from the keyboard; what it filled in is heard.
        heard_before = len(self.announced)
        self.tab_to(lambda n: n.getRole() == self.pyatspi.ROLE_PUSH_BUTTON and "Suggest" in (n.name or ""),
                    "Suggest settings")
        self.keys("space")
        suggestion = self.wait("the suggestion to be heard", lambda: self.heard(
            r"Suggested: IP address (\d+\.\d+\.\d+\.\d+), subnet mask (\d+\.\d+\.\d+\.\d+)", heard_before))
        new_address = suggestion.group(1)
        check(new_address.startswith("198.51.100.") and new_address != "198.51.100.10",
              f"the suggested address {new_address} is not a free one in the PC's subnet")

        # OK, then the device's password at the prompt.
        self.tab_to(lambda n: n.getRole() == self.pyatspi.ROLE_PUSH_BUTTON and n.name in ("OK", "&OK"), "OK")
        before = len(self.focused)
        heard_before = len(self.announced)
        self.keys("space")
        prompt = self.wait("the password prompt's focus", lambda: next(
            (f for f in self.focused[before:] if f[0] == "password text"), None))
        check(prompt[1], "the password field has no name")
        self.type_text(DEVICE_PASSWORD)
        self.keys("Return")

        # The result: the next scan's end is heard, the list shows the
        # device at its new address, and the emulator took it.
        self.wait("the next scan's end to be heard",
                  lambda: self.heard(r"Scan complete\. Devices found: 1", heard_before))
        rows = self.row_texts(table)
        check(rows == [[new_address, DEVICE_NAME, DEVICE_MAC]],
              f"after the change the list reads {rows}, not the device at {new_address}")
        with open(sim_log, encoding="utf-8") as f:
            records = [json.loads(line) for line in f if line.strip()]
        changes = [r for r in records if r.get("request") == "set-address"]
        check(len(changes) == 1, f"the emulator logged {len(changes)} set-address requests, not 1")
        applied = changes[0].get("applied", {})
        check(applied.get("device", "").upper() == DEVICE_MAC and applied.get("address") == new_address,
              f"the emulator applied {applied}, not {new_address} to {DEVICE_MAC}")
        print(f"walked in {time.monotonic() - started:.1f} s: {DEVICE_MAC} moved from {DEVICE_ADDRESS} "
              f"to {new_address}; heard {[d for _, d in self.announced]}")

    def tab_round(self, limit):
        """Tab `limit` times; every (role, name, object) the focus came to."""
        passed = []
        for _ in range(limit):
            before = len(self.focused)
            self.keys("Tab")
            self.wait("the focus to move on", lambda: len(self.focused) > before)
            passed.extend(self.focused[before:])
        return passed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--screenshot", help="PNG of the screen at the set address dialog")
    args = parser.parse_args()

    missing = missing_packages()
    if missing:
        print(f"skipped: the AT-SPI walk needs {', '.join(missing)} (tools/debian-packages.txt)")
        return 77
    if os.environ.get("VANTOR_LAB") != "1":
        print("atspi_walk_test.py: runs only inside the lab (tests/lab/lab.sh with --devices 1 -- ...)",
              file=sys.stderr)
        return 2

    processes = Processes()
    with tempfile.TemporaryDirectory(prefix="vantor-atspi-") as work:
        walk = Walk(args, work, processes)
        failed = True
        try:
            walk.run()
            failed = False
            return 0
        except (WalkFailed, Exception) as failure:
            if not isinstance(failure, WalkFailed):
                traceback.print_exc()
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"focus went to: {[f[:2] for f in walk.focused]}", file=sys.stderr)
            print(f"heard: {walk.announced}", file=sys.stderr)
            if getattr(walk, "environment", None):
                try:
                    walk.screenshot(os.path.join(os.getcwd(), "atspi_walk_failure.png"))
                except (OSError, subprocess.CalledProcessError):
                    pass
            return 1
        finally:
            processes.stop_all()
            # What the programs said, when it may tell why the walk failed.
            for name, who in (("vantor.log", "vantor"), ("bus.log", "the session bus and AT-SPI")):
                log = os.path.join(work, name)
                if not failed or not os.path.exists(log):
                    continue
                with open(log, encoding="utf-8", errors="replace") as f:
                    text = f.read().strip()
                if text:
                    print(f"{who} said:\n{text}", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
