# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses keys on an X server through XTest, by keycode, with exactly the
modifiers named: what a real keyboard sends, whatever the keyboard data.

    x_keys.py press KEY...   each KEY as xdotool names it: "F2", "ctrl+x", "KP_Add"
    x_keys.py probe          a focused window that prints "ready", then a line
                             "KEYSYM MODIFIER..." per key pressed on it

A key whose keysym sits on the shifted level of its keycode ("plus",
"asterisk" on a US keyboard) is pressed with Shift, as a typist does; no other
modifier is added, and none that is held is cleared. After the last key no key
may be held in the server once the releases are through: exit status 1 and the
keys' names on stderr if one is. DISPLAY names the server.
"""
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

RELEASE_WAIT_SECONDS = 3
MODIFIER_KEYS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}
# The core protocol's modifier bits, as the probe names them.
STATE_BITS = [(X.ShiftMask, "shift"), (X.LockMask, "lock"), (X.ControlMask, "ctrl"),
              (X.Mod1Mask, "alt"), (X.Mod2Mask, "mod2"), (X.Mod3Mask, "mod3"),
              (X.Mod4Mask, "super"), (X.Mod5Mask, "mod5")]


# A keysym's name as xdotool and the tests write it ("F2", "plus"); the first
# of its names where several share a value.
KEYSYM_NAMES = {}
for _name, _value in vars(XK).items():
    if _name.startswith("XK_"):
        KEYSYM_NAMES.setdefault(_value, _name[3:])


def keysym_name(keysym):
    return KEYSYM_NAMES.get(keysym, hex(keysym))


def keycode(d, name):
    """The keycode of a keysym name and whether its level needs Shift."""
    keysym = XK.string_to_keysym(name)
    if keysym == X.NoSymbol:
        sys.exit(f"no keysym {name!r}")
    levels = sorted(d.keysym_to_keycodes(keysym), key=lambda found: found[1])
    for code, level in levels:
        if level in (0, 1):
            return code, level == 1
    sys.exit(f"no key for {name!r} on the first two levels of this keyboard")


def press(d, named):
    *modifiers, name = named.split("+")
    codes = []
    for modifier in modifiers:
        if modifier.lower() not in MODIFIER_KEYS:
            sys.exit(f"no modifier {modifier!r} in {named!r}")
        codes.append(keycode(d, MODIFIER_KEYS[modifier.lower()])[0])
    code, shifted = keycode(d, name)
    if shifted and "shift" not in (m.lower() for m in modifiers):
        codes.append(keycode(d, "Shift_L")[0])
    for c in codes + [code]:
        xtest.fake_input(d, X.KeyPress, c)
    for c in reversed(codes + [code]):
        xtest.fake_input(d, X.KeyRelease, c)
    d.sync()


def held_keys(d):
    held = []
    for byte, bits in enumerate(d.query_keymap()):
        for bit in range(8):
            if bits & (1 << bit):
                code = byte * 8 + bit
                held.append(keysym_name(d.keycode_to_keysym(code, 0)))
    return held


def probe(d):
    screen = d.screen()
    window = screen.root.create_window(0, 0, 200, 100, 0, screen.root_depth,
                                       event_mask=X.KeyPressMask | X.StructureNotifyMask)
    window.map()
    while d.next_event().type != X.MapNotify:
        pass
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    print("ready", flush=True)
    modifier_codes = {keycode(d, k)[0] for k in MODIFIER_KEYS.values()}
    while True:
        event = d.next_event()
        if event.type != X.KeyPress or event.detail in modifier_codes:
            continue
        keysym = d.keycode_to_keysym(event.detail, 1 if event.state & X.ShiftMask else 0)
        mods = [name for bit, name in STATE_BITS if event.state & bit]
        print(" ".join([keysym_name(keysym)] + mods), flush=True)


def main(argv):
    if len(argv) < 2 or argv[1] not in ("press", "probe"):
        sys.exit(__doc__)
    d = display.Display()
    if not d.has_extension("XTEST"):
        sys.exit("the X server has no XTEST")
    if argv[1] == "probe":
        probe(d)
    for named in argv[2:]:
        press(d, named)
    # A window manager's synchronous grab (xfwm4's on Alt+F4) holds back the
    # releases until it lets the keyboard go on: wait for them, a while.
    deadline = time.monotonic() + RELEASE_WAIT_SECONDS
    while (held := held_keys(d)) and time.monotonic() < deadline:
        time.sleep(0.02)
    if held:
        sys.exit("keys held after the last one: " + " ".join(held))


if __name__ == "__main__":
    main(sys.argv)
