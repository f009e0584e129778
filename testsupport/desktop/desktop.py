# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""A private desktop for the tests that run the real program.

    with Desktop("openbox", atspi=True) as desktop:
        mivosk = desktop.spawn("mivosk", [program])
        window = desktop.window("Mivosk")
        desktop.keys("Down", "Tab")

A Desktop starts an Xvfb server and, on request, a window manager (openbox,
icewm, fluxbox, xfwm4, metacity, awesome, kwin or i3), a D-Bus session with
the AT-SPI registry (on which screenreader.py starts Orca) and a headless
Weston compositor, each once, in that order, and waits until each can be
used. It
gives every part its own home and runtime folders, so no setting of the
user's is read or written. On leaving, everything started is stopped with
what it started in turn; the folder goes, or, after a failure, stays with
the logs, which are printed.

Every wait is on a condition with a time limit (wait_until); a condition
that does not come true fails the test with what was awaited.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from Xlib import X, XK, Xatom, error as xerror
from Xlib.ext import xtest
from Xlib.display import Display

# The harness's own modules are for the tests, not for the Python programs
# they start (Orca among them).
os.environ.pop("PYTHONPATH", None)

SCREEN = (1280, 1024)
WINDOW_MANAGERS = ("openbox", "icewm", "fluxbox", "xfwm4", "metacity", "awesome", "kwin", "i3")


class Failure(Exception):
    """A check of the test did not hold; its text says what was expected."""


def wait_until(condition, timeout, what):
    """Calls condition until it gives a true value, and returns that value;
    fails with "WHAT within TIMEOUT s" when it has not after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what} within {timeout:g} s")
        time.sleep(0.05)


def wait_for(read, good, timeout, what):
    """Calls read until good() holds for what it gave, and returns that;
    fails with WHAT and the last value read after timeout seconds."""
    seen = []
    try:
        wait_until(lambda: seen.append(read()) or good(seen[-1]), timeout, what)
    except Failure as failure:
        # A read that itself failed has left nothing to show.
        raise Failure(f"{failure}; it was {seen[-1]!r}" if seen else str(failure)) from None
    return seen[-1]


def check(condition, message):
    if not condition:
        raise Failure(message)


def pdf_text(path, timeout=30):
    """The text of the PDF at PATH (pdftotext -layout), once a program has
    finished writing it: until then pdftotext finds no complete file."""
    def read():
        if not Path(path).exists():
            return None
        done = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else None

    return wait_until(read, timeout, f"a complete PDF at {path}")


def say(test, message):
    print(f"{test}: {message}", flush=True)


def run_test(name, body, time_limit=None):
    """Runs body(), printing a failure as one line of the test's; the exit
    status is 0 when it passed, 1 when it failed. With a time limit (in
    seconds) the run fails then, still stopping all it started, where
    CTest's own limit would kill the test and leave its programs running."""
    def out_of_time(number, frame):
        raise Failure(f"stopped after {time_limit} s")

    def stopped(number, frame):
        raise Failure(f"stopped by signal {number}")

    # Stopped from outside, it still stops what it started.
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    if time_limit:
        signal.signal(signal.SIGALRM, out_of_time)
        signal.alarm(time_limit)
    try:
        status = body()
    except Failure as failure:
        print(f"{name}: {failure}", file=sys.stderr, flush=True)
        sys.exit(1)
    sys.exit(status or 0)


class Program:
    """A program of the test, in a session of its own so that stopping it
    also stops what it started; its output goes to NAME.log."""

    def __init__(self, name, argv, log, **popen):
        self.name = name
        self.log = log
        popen.setdefault("stdin", subprocess.DEVNULL)
        with open(log, "wb") as output:
            self.process = subprocess.Popen(argv, stdout=output, stderr=subprocess.STDOUT, start_new_session=True,
                                            **popen)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def output(self):
        return self.log.read_text(errors="replace")

    def wait(self, timeout, what=None):
        """The exit status, once it has ended within timeout seconds."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what or self.name} still runs after {timeout:g} s") from None

    def peak_memory_kib(self):
        """The most resident memory the program has had (VmHWM)."""
        status = Path(f"/proc/{self.pid}/status").read_text()
        return int(next(line.split()[1] for line in status.splitlines() if line.startswith("VmHWM:")))

    def signal_group(self, number):
        try:
            os.killpg(self.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def stop(self):
        self.signal_group(signal.SIGTERM)
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            pass
        self.signal_group(signal.SIGKILL)
        self.process.wait()


class Desktop:
    def __init__(self, window_manager=None, atspi=False, weston=False):
        check(window_manager in (None, *WINDOW_MANAGERS), f"unknown window manager {window_manager}")
        self.window_manager = window_manager
        self.parts = {"atspi": atspi, "weston": weston}
        self.programs = []
        self.work = Path(tempfile.mkdtemp(prefix="mivosk-desktop-"))
        self.x = None

    # The desktop's parts, started in order.

    def __enter__(self):
        try:
            self._private_folders()
            self._start_x_server()
            if self.window_manager in ("xfwm4", "metacity", "kwin") or self.parts["atspi"]:
                self._start_bus()
            if self.window_manager:
                self._start_window_manager()
            if self.parts["atspi"]:
                self._enable_accessibility()
            if self.parts["weston"]:
                self._start_weston()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if self.x is not None:
            self.x.close()
        for program in reversed(self.programs):
            program.stop()
        if kind is None:
            shutil.rmtree(self.work, ignore_errors=True)
            return False
        print(f"desktop: the logs are in {self.work}", file=sys.stderr)
        for log in sorted(self.work.glob("*.log")):
            lines = log.read_text(errors="replace").splitlines()[-15:]
            print(f"== {log.name}", *lines, sep="\n", file=sys.stderr)
        return False

    def _private_folders(self):
        home = self.work / "home"
        runtime = self.work / "runtime"
        home.mkdir()
        runtime.mkdir(mode=0o700)
        os.environ.update(HOME=str(home), XDG_RUNTIME_DIR=str(runtime), XDG_CONFIG_HOME=str(home / ".config"),
                          XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"))
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"):
            os.environ.pop(name, None)

    def _start_x_server(self):
        for tool in ("Xvfb", "xdotool"):
            check(shutil.which(tool), f"{tool} is not installed")
        # Xvfb picks a free display and writes its number to the pipe.
        # Without -noreset it starts afresh whenever its last client leaves,
        # and forgets the root's properties.
        reading, writing = os.pipe()
        server = self.spawn("xvfb", ["Xvfb", "-displayfd", writing, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                     "-nolisten", "tcp", "-noreset"], pass_fds=[writing])
        os.close(writing)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reading], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(reading, 16) if ready else b""
            check(chunk, "Xvfb did not start: " + server.output())
            number += chunk
        os.close(reading)
        os.environ["DISPLAY"] = f":{number.decode().strip()}"
        self.x = Display()
        self.root = self.x.screen().root

    def _start_bus(self):
        address = f"unix:path={os.environ['XDG_RUNTIME_DIR']}/bus"
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn("dbus", ["dbus-daemon", "--session", "--nofork", f"--address={address}"])
        wait_until(lambda: Path(os.environ["XDG_RUNTIME_DIR"], "bus").is_socket(), 10, "dbus-daemon listening")

    def _enable_accessibility(self):
        # What a screen reader sets: programs then offer their AT-SPI tree.
        # The bus launcher is started on this first call.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL, timeout=30)

    def _start_window_manager(self):
        name = self.window_manager
        ready = lambda: self.root_property("_NET_SUPPORTING_WM_CHECK")
        if name == "openbox":
            # openbox takes the root before it reads its configuration. A
            # window mapped in between can wait forever: openbox reads its
            # request into a queue of its own during start-up, and its main
            # loop only looks there when the next event arrives. It runs the
            # start-up command once it is done.
            flag = self.work / "openbox-ready"
            argv = ["openbox", "--sm-disable", "--startup", f"touch {flag}"]
            ready = flag.exists
        elif name == "icewm":
            # Plain icewm, without the session's tray and background helpers.
            argv = ["icewm", "--replace"]
        elif name == "fluxbox":
            # An init file of its own. Without a ~/.fluxbox folder fluxbox
            # makes one and copies Debian's init over the file it is given.
            # The style has no background: Debian's starts fbsetbg, whose
            # xmessage about a missing wallpaper tool would take the focus.
            Path(os.environ["HOME"], ".fluxbox").mkdir()
            init = self.work / "fluxbox-init"
            init.write_text("session.configVersion: 13\nsession.screen0.toolbar.visible: false\n"
                            "session.styleFile: /usr/share/fluxbox/styles/Emerge\n")
            argv = ["fluxbox", "-no-slit", "-no-toolbar", "-rc", str(init)]
        elif name == "xfwm4":
            # xfwm4 gives a new window the focus with the time of the last
            # event it saw. Right after its start that is its own first
            # _NET_ACTIVE_WINDOW, and the server drops the request when the
            # focus change xfwm4 made next fell on a later millisecond: the
            # window is framed but never focused. On a desktop in use later
            # events come in between; here a change of a root property of
            # the test's own stands in for them, once xfwm4 is done.
            argv = ["xfwm4", "--compositor=off", "--sm-client-disable"]
            ready = lambda: self.root_property("_NET_ACTIVE_WINDOW")
        elif name == "metacity":
            argv = ["metacity", "--sm-disable", "--compositor=none"]
        elif name == "awesome":
            # The packaged rc.lua, which gives every window a title bar.
            argv = ["awesome", "--no-argb"]
        elif name == "kwin":
            # KDE_DEBUG: no crash handler, which would restart kwin on the
            # next test's display once this Xvfb is gone.
            argv = ["env", "QT_QPA_PLATFORM=xcb", "KDE_DEBUG=1", "kwin_x11", "--replace"]
        else:
            # Without a configuration i3 starts its configuration wizard.
            config = self.work / "i3-config"
            config.write_text("# i3 config file (v4)\nfont pango:monospace 8\n")
            argv = ["i3", "-c", str(config)]
        check(shutil.which(argv[0] if argv[0] != "env" else argv[3]), f"{name} is not installed")
        manager = self.spawn(name, argv)
        wait_until(lambda: ready() or not manager.running(), 30, f"{name} ready")
        check(manager.running(), f"{name} ended at start: {manager.output()[-500:]}")
        if name == "xfwm4":
            self.root.change_property(self.x.intern_atom("_MIVOSK_TEST"), Xatom.CARDINAL, 32, [1])
            self.x.sync()

    def _start_weston(self):
        socket = Path(os.environ["XDG_RUNTIME_DIR"], "mivosk-test")
        self.spawn("weston", ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket.name}",
                              "--idle-time=0", "--no-config", "--debug"])
        wait_until(socket.is_socket, 10, "weston listening")
        self.wayland_socket = socket.name

    # Programs.

    def spawn(self, name, argv, env=None, **popen):
        """Starts a program of the test, with ENV added to its environment
        (None unsets a variable); it is stopped when the desktop goes."""
        if env is not None:
            env = {k: v for k, v in {**os.environ, **env}.items() if v is not None}
        program = Program(name, [str(a) for a in argv], self.work / f"{name}.log", env=env, **popen)
        self.programs.append(program)
        return program

    # The X server as a client sees it.

    def atom(self, name):
        return self.x.intern_atom(name)

    def property(self, window, name, kind=X.AnyPropertyType):
        try:
            found = self.x.create_resource_object("window", window).get_full_property(self.atom(name), kind)
        except (xerror.BadWindow, xerror.BadMatch):
            return None
        return None if found is None else found.value

    def root_property(self, name):
        return self.property(self.root.id, name)

    def window_manager_running(self):
        return self.root_property("_NET_SUPPORTING_WM_CHECK") is not None

    def title(self, window):
        for name, kind in (("_NET_WM_NAME", self.atom("UTF8_STRING")), ("WM_NAME", Xatom.STRING)):
            value = self.property(window, name, kind)
            if value is not None:
                return value.decode(errors="replace") if isinstance(value, bytes) else str(value)
        return None

    def titled_windows(self, window=None):
        """(id, title) of every window below WINDOW (the root) with a title,
        frames and their children included; one that goes meanwhile is left out."""
        try:
            children = (window or self.root).query_tree().children
        except xerror.BadWindow:
            return
        for child in children:
            title = self.title(child.id)
            if title is not None:
                yield child.id, title
            yield from self.titled_windows(child)

    def visible_windows(self, title):
        """The ids of the viewable windows titled exactly TITLE, or whose
        title TITLE (a function) accepts."""
        accepts = title if callable(title) else lambda shown: shown == title
        return [window for window, shown in self.titled_windows() if accepts(shown) and self.is_viewable(window)]

    def window(self, title, timeout=30, program=None):
        """The client window titled TITLE, once it is shown and, under a
        window manager, taken in (marked with WM_STATE; its frame may carry
        the title too). Fails at once when PROGRAM, which is to show it, ends."""
        managed = self.window_manager_running()

        def found():
            check(program is None or program.running(),
                  f"{program and program.name} ended with {program and program.process.returncode} before a window "
                  f"titled {title} was shown: {program and program.output()[-1000:]}")
            for window in self.visible_windows(title):
                if not managed or self.property(window, "WM_STATE") is not None:
                    return window
            return None

        try:
            return wait_until(found, timeout, f"a window titled {title} shown")
        except Failure as failure:
            raise Failure(f"{failure}; the windows are: {self.describe_windows()}") from None

    def box(self, title, owner, timeout=10):
        """The window titled TITLE that is a box of OWNER's (WM_TRANSIENT_FOR,
        which only client windows carry)."""
        return wait_until(lambda: next((w for w in self.visible_windows(title) if w != owner and
                                        self.property(w, "WM_TRANSIENT_FOR") is not None), None),
                          timeout, f"a box titled {title} over window {owner:#x}")

    def closed(self, window, timeout=10, what="the window closed"):
        wait_until(lambda: not self.is_viewable(window), timeout, what)

    def is_viewable(self, window):
        try:
            return self.x.create_resource_object("window", window).get_attributes().map_state == X.IsViewable
        except xerror.BadWindow:
            return False

    def describe_windows(self):
        return ", ".join(f"{window:#x} {title!r}" for window, title in self.titled_windows() if title) or "none"

    def geometry(self, window):
        """(x, y, width, height) of WINDOW on the screen, inside its border."""
        resource = self.x.create_resource_object("window", window)
        shape = resource.get_geometry()
        origin = resource.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, shape.width, shape.height

    def size(self, window):
        return self.geometry(window)[2:]

    def outer(self, window):
        """(x, y, width, height) of the window with its frame: the frame's
        extents where the window manager gives them (_NET_FRAME_EXTENTS), else
        the frame window that holds it (i3), else the window itself."""
        extents = self.property(window, "_NET_FRAME_EXTENTS")
        if extents:
            left, right, top, bottom = extents
            x, y, width, height = self.geometry(window)
            return x - left, y - top, width + left + right, height + top + bottom
        top_level = self.x.create_resource_object("window", window)
        while (parent := top_level.query_tree().parent) != self.root:
            top_level = parent
        x, y, width, height = self.geometry(top_level.id)
        border = top_level.get_geometry().border_width
        return x - border, y - border, width + 2 * border, height + 2 * border

    def reconfigured(self, window, request, timeout=2):
        """Makes REQUEST (a function) of the window manager and waits for its
        answer: a ConfigureNotify of WINDOW, real or synthetic. None within
        TIMEOUT seconds means it ignored the request; returns whether it came."""
        watcher = Display()
        try:
            watcher.create_resource_object("window", window).change_attributes(event_mask=X.StructureNotifyMask)
            watcher.sync()
            request()

            def answered():
                while watcher.pending_events():
                    event = watcher.next_event()
                    if event.type == X.ConfigureNotify and event.window.id == window:
                        return True
                return False

            try:
                return wait_until(answered, timeout, "")
            except Failure:
                return False
        finally:
            watcher.close()

    def active_window(self):
        active = self.root_property("_NET_ACTIVE_WINDOW")
        return active[0] if active else None

    # Input, as a user gives it.

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)

    def tap(self, *keysyms):
        """Presses the keys in order and releases them, through the XTEST
        extension (no program started for it), for timing what they do."""
        keycodes = [self.x.keysym_to_keycode(XK.string_to_keysym(keysym)) for keysym in keysyms]
        for keycode in keycodes:
            xtest.fake_input(self.x, X.KeyPress, keycode)
        for keycode in reversed(keycodes):
            xtest.fake_input(self.x, X.KeyRelease, keycode)
        self.x.sync()

    def click(self, x, y, button=1):
        """Moves the pointer to (x, y) on the screen and clicks, through the
        XTEST extension."""
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.x, X.ButtonPress, button)
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()

    def focus(self, window):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=True, timeout=30)

    # The clipboard, through xclip, as other programs use it.

    def offer(self, selection, data, target=None):
        """xclip owns SELECTION with DATA (bytes) until another owner takes
        it: as text, or only as TARGET (a spreadsheet's text/plain)."""
        check(shutil.which("xclip"), "xclip is not installed")
        as_target = ["-t", target] if target else []
        owner = self.spawn(f"xclip-{selection}", ["xclip", "-quiet", "-selection", selection, *as_target],
                           stdin=subprocess.PIPE)
        owner.process.stdin.write(data)
        owner.process.stdin.close()
        wait_until(lambda: self.selection(selection, target) == data, 5, f"xclip owning the {selection} selection")

    def selection(self, selection="clipboard", target=None):
        """What the owner of SELECTION gives as text (or as TARGET), or None."""
        as_target = ["-t", target] if target else []
        try:
            read = subprocess.run(["xclip", "-o", "-selection", selection, *as_target], capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return read.stdout if read.returncode == 0 else None

    def screenshot(self, path, window="root"):
        subprocess.run(["import", "-window", str(window), str(path)], check=True)

    def settled_screenshot(self, path, window="root", still=0.0, unlike=None, timeout=30, tolerance=0):
        """A screenshot once the picture has stopped changing: the same for
        STILL seconds, or in two pictures taken one after the other, but for
        TOLERANCE pixels (a blinking caret); with UNLIKE, also unlike that
        picture (a slow page is not taken for the next one)."""
        last = self.work / "last.png"
        self.screenshot(last, window)
        since = time.monotonic()

        def settled():
            nonlocal since
            self.screenshot(path, window)
            if not same_pictures(path, last, tolerance) or (unlike and same_pictures(path, unlike, tolerance)):
                shutil.copy(path, last)
                since = time.monotonic()
                return False
            return time.monotonic() - since >= still

        wait_until(settled, timeout, f"the picture {Path(path).name} settled")


def same_pictures(one, other, tolerance=0):
    """Whether the two pictures differ in at most TOLERANCE pixels."""
    compared = subprocess.run(["compare", "-metric", "AE", str(one), str(other), "null:"], capture_output=True,
                              text=True)
    try:
        return float(compared.stderr.split()[0]) <= tolerance
    except (IndexError, ValueError):
        return False
