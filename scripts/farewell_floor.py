# SPDX-License-Identifier: GPL-3.0-or-later
"""The farewell animation against its floor, measured from outside.

    farewell_floor.py KIRO IMAGE_WINDOW ROUNDS SECONDS

Each round runs the real program, left with Ctrl+X for its farewell window,
and bench/image_window.cpp side by side, each on an X server of its own, and
reads for SECONDS how much processor time each program and each X server
took (all their threads, from /proc). Then it counts for a few seconds how
often each window's pixels change on its X server. Prints JSON: the medians
of the shares, of the per-round ratios, and the updates per second.
Needs python3-xlib and Xvfb.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

UPDATE_SECONDS = 5


def cpu_ns(pid):
    """Processor time of every thread of the process so far, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that just ended
    return total


class Server:
    """A private Xvfb and one program shown on it."""

    def __init__(self, work, name):
        self.work = work
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=os.path.join(work, name))
        os.mkdir(self.env["XDG_RUNTIME_DIR"], 0o700)
        for key in ("WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(key, None)
        self.display = display.Display(self.name)
        self.display.damage_query_version()  # the extension answers nothing before this
        self.program = None

    def start(self, argv):
        self.program = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self._find(self.display.screen().root, title)
            if found is not None:
                return found
            time.sleep(0.1)
        sys.exit(f"farewell_floor: no window {title!r} on {self.name}")

    def _find(self, window, title):
        try:
            if (window.get_wm_name() == title and
                    window.get_attributes().map_state == X.IsViewable):
                return window
            children = window.query_tree().children
        except Exception:  # a window that went away while we looked
            return None
        for child in children:
            found = self._find(child, title)
            if found is not None:
                return found
        return None

    def press(self, window, *keys):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        codes = [self.display.keysym_to_keycode(XK.string_to_keysym(k)) for k in keys]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def updates_per_second(self, window, seconds):
        # Damage reported once a change, re-armed after each report.
        watch = window.damage_create(damage.DamageReportNonEmpty)
        self.display.sync()
        count = 0
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.display.pending_events():
                if self.display.next_event().type == self.display.extension_event.DamageNotify:
                    count += 1
                    self.display.damage_subtract(watch, 0, 0)
            self.display.flush()
            time.sleep(0.002)
        self.display.damage_destroy(watch)
        return count / seconds

    def stop(self):
        for process in (self.program, self.xvfb):
            if process is not None:
                process.terminate()
                process.wait()


def main():
    kiro, image_window, rounds, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    shares = {"final": [], "final_x": [], "floor": [], "floor_x": []}
    ratios, x_ratios, updates = [], [], {"final": [], "floor": []}
    with tempfile.TemporaryDirectory() as work:
        for n in range(rounds):
            final, floor = Server(work, f"final{n}"), Server(work, f"floor{n}")
            try:
                final.start([kiro])
                final.press(final.window("KIRO"), "Control_L", "x")
                final_window = final.window("FINAL")
                floor.start([image_window])
                floor_window = floor.window("IMAGE")
                time.sleep(2)  # the sparks start one second after FINAL opens
                pids = [final.program.pid, final.xvfb.pid, floor.program.pid, floor.xvfb.pid]
                before, start = [cpu_ns(p) for p in pids], time.monotonic_ns()
                time.sleep(seconds)
                after, end = [cpu_ns(p) for p in pids], time.monotonic_ns()
                share = [100 * (a - b) / (end - start) for a, b in zip(after, before)]
                for key, value in zip(("final", "final_x", "floor", "floor_x"), share):
                    shares[key].append(value)
                ratios.append(share[0] / share[2])
                x_ratios.append(share[1] / share[3])
                updates["final"].append(final.updates_per_second(final_window, UPDATE_SECONDS))
                updates["floor"].append(floor.updates_per_second(floor_window, UPDATE_SECONDS))
            finally:
                final.stop()
                floor.stop()
    median = statistics.median
    print(json.dumps({
        "rounds": rounds, "seconds": seconds,
        "shares": {k: median(v) for k, v in shares.items()},
        "ratio": median(ratios), "ratios": ratios, "x_ratio": median(x_ratios),
        "updates": {k: median(v) for k, v in updates.items()},
    }))


if __name__ == "__main__":
    main()
