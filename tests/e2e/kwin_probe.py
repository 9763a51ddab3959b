#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""KWin's Wayland session as the end-to-end tests see and drive it.

Speaks the Wayland wire protocol through wl_pointer's connection: KDE's
window list (org_kde_plasma_window_management), as a taskbar reads it, and
KWin's input of a remote desktop (org_kde_kwin_fake_input). Commands on
standard input, one a line, each answered by its lines and then "ok":
    windows        one line a mapped window: "window STATE X Y W H TITLE",
                   STATE the window list's flags in hexadecimal
    key KEYS       presses keys as xkb names them ("F1", "ctrl+x", "alt+F4";
                   several apart by spaces) and lets them go
    click X Y      a left click at X, Y on the screen
    close TITLE    asks the windows titled exactly TITLE to close, as a
                   taskbar's close does
"""

import os
import struct
import sys
import time

from wl_pointer import DISPLAY_ID, BTN_LEFT, Connection, string

# Linux input event codes of the keys the tests press.
KEYS = {"Escape": 1, "Tab": 15, "Return": 28, "space": 57, "F1": 59, "F2": 60, "F3": 61,
        "F4": 62, "ctrl": 29, "alt": 56, "shift": 42}
KEYS.update({str(d): 2 + (d - 1) % 10 for d in range(10)})
for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    KEYS.update({letter: first + i for i, letter in enumerate(row)})


def fixed(value):
    return struct.pack("<i", int(value * 256))


class Window:
    def __init__(self):
        self.title = ""
        self.state = 0
        self.geometry = (0, 0, 0, 0)
        self.mapped = True


def main():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    wl = Connection(os.path.join(runtime, os.environ.get("WAYLAND_DISPLAY", "wayland-0")))
    registry = wl.new_id()
    wl.send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
    found = {}
    windows = {}  # object id: Window
    manager = None

    def on_event(obj, opcode, payload):
        if obj == registry and opcode == 0:  # wl_registry.global
            name, length = struct.unpack_from("<II", payload)
            version, = struct.unpack_from("<I", payload, 8 + (length + 3) // 4 * 4)
            found[payload[8:8 + length - 1].decode()] = (name, version)
        elif obj == manager and opcode == 4:  # window_with_uuid
            length, = struct.unpack_from("<I", payload, 4)
            uuid = payload[8:8 + length - 1].decode()
            window = wl.new_id()
            wl.send(manager, 2, struct.pack("<I", window) + string(uuid))  # get_window_by_uuid
            windows[window] = Window()
        elif obj in windows:
            window = windows[obj]
            if opcode == 0:  # title_changed
                length, = struct.unpack_from("<I", payload)
                window.title = payload[4:4 + length - 1].decode()
            elif opcode == 2:  # state_changed
                window.state, = struct.unpack_from("<I", payload)
            elif opcode == 5:  # unmapped
                window.mapped = False
            elif opcode == 8:  # geometry
                window.geometry = struct.unpack_from("<iiII", payload)

    wl.roundtrip(on_event)
    # The versions that name windows by their uuid and press keys.
    wanted = {"org_kde_plasma_window_management": 13, "org_kde_kwin_fake_input": 4}
    for interface, version in wanted.items():
        if found.get(interface, (0, 0))[1] < version:
            sys.exit(f"kwin_probe: KWin offers no {interface}, version {version}")

    def bind(interface, version):
        new = wl.new_id()
        wl.send(registry, 0, struct.pack("<I", found[interface][0]) + string(interface) +
                struct.pack("<II", version, new))
        return new

    windows_version = min(found["org_kde_plasma_window_management"][1], 16)
    manager = bind("org_kde_plasma_window_management", windows_version)
    fake = bind("org_kde_kwin_fake_input", 4)
    wl.send(fake, 0, string("kiro tests") + string("the end-to-end tests' keys and clicks"))
    wl.roundtrip(on_event)
    wl.roundtrip(on_event)  # the windows, then their first states
    wl.roundtrip(on_event)
    print("ready", flush=True)

    def key(code, pressed):
        wl.send(fake, 10, struct.pack("<II", code, 1 if pressed else 0))  # keyboard_key
        wl.roundtrip(on_event)

    for line in sys.stdin:
        words = line.split()
        command = words[0] if words else ""
        if command == "windows" and len(words) == 1:
            # The second answers the requests for windows the first announced.
            wl.roundtrip(on_event)
            wl.roundtrip(on_event)
            for window in windows.values():
                if window.mapped:
                    x, y, w, h = window.geometry
                    print(f"window {window.state:x} {x} {y} {w} {h} {window.title}")
        elif command == "key" and len(words) > 1:
            names = [name.split("+") for name in words[1:]]
            if any(part not in KEYS for chord in names for part in chord):
                print("unknown key", flush=True)
                continue
            for chord in names:
                for part in chord:
                    key(KEYS[part], True)
                for part in reversed(chord):
                    key(KEYS[part], False)
        elif command == "click" and len(words) == 3:
            wl.send(fake, 9, fixed(int(words[1])) + fixed(int(words[2])))  # pointer_motion_absolute
            wl.roundtrip(on_event)
            time.sleep(0.05)  # as a hand would: the pointer arrives, then presses
            for pressed in (1, 0):
                wl.send(fake, 2, struct.pack("<II", BTN_LEFT, pressed))  # button
                wl.roundtrip(on_event)
        elif command == "close" and len(words) > 1:
            title = line.rstrip("\n")[len("close "):]
            for obj, window in windows.items():
                if window.mapped and window.title == title:
                    wl.send(obj, 4)  # org_kde_plasma_window.close
            wl.roundtrip(on_event)
        else:
            print("unknown command", flush=True)
            continue
        print("ok", flush=True)


if __name__ == "__main__":
    try:
        main()
    except OSError as error:
        sys.exit(f"kwin_probe: no connection to the compositor: {error}")
