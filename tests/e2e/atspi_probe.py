# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and operates a running program over AT-SPI, as a screen reader does.

    atspi_probe.py APP dump           a JSON line per accessible object of APP
    atspi_probe.py APP press PATH...  runs the Press action of the objects at
                                      PATH, one after another, at once
    atspi_probe.py APP watch SECONDS  "ready" once APP knows of the watch, then a
                                      JSON line per name change
    atspi_probe.py APP storm SECONDS SEED [WORD...] [-- RARE_WORD...]
                                      presses objects at random, as fast as it
                                      can, for SECONDS: those named or described
                                      by a WORD, or of the role N a WORD
                                      role=N names (a RARE_WORD's one time in
                                      fifty), or any with a Press action;
                                      then prints how many presses it made and
                                      on how many objects, and a line of their
                                      paths

The storm goes on through objects that go away under it and through the
application leaving and coming back; it fails only where it never pressed.

PATH is the object's child indexes from the application down, as dump prints
them ("0.2.17"). "role" is the role's AtspiRole value, which stays the same
while the name read out for it changes between releases ("push button" became
"button"). Exit status 0 on success; a reason on stderr otherwise.
"""
import json
import random
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

APP_WAIT_SECONDS = 20


def find_app(name):
    deadline = time.monotonic() + APP_WAIT_SECONDS
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        if time.monotonic() > deadline:
            sys.exit(f"no application {name!r} on the accessibility bus")
        time.sleep(0.2)


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk(obj, path):
    yield obj, path
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, path + [i])


def dump(app):
    # An object can go away while the tree is walked (a notification shown
    # anew): the walk then starts again, and only a whole one is printed.
    for attempt in range(5):
        lines = []
        try:
            for obj, path in walk(app, []):
                states = obj.getState()
                lines.append(json.dumps({
                    "path": ".".join(str(i) for i in path),
                    "role": int(obj.getRole()),
                    "name": obj.name,
                    "description": obj.description,
                    "enabled": states.contains(pyatspi.STATE_SENSITIVE),
                    "showing": states.contains(pyatspi.STATE_SHOWING),
                    "actions": action_names(obj),
                }))
        except GLib.Error:
            if attempt == 4:
                raise
            time.sleep(0.05)
            continue
        print("\n".join(lines))
        return


def press_action(obj):
    """The index of the object's Press action and its action interface, or None."""
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            return action, i
    return None


def press(app, paths):
    # Found first, so that the presses follow one another as closely as they can.
    actions = []
    for path in paths:
        obj = app
        for index in (int(i) for i in path.split(".") if i):
            obj = obj.getChildAtIndex(index)
        found = press_action(obj)
        if found is None:
            sys.exit(f"{obj.name!r} has no Press action")
        actions.append((obj.name, found))
    for name, (action, i) in actions:
        if not action.doAction(i):
            sys.exit(f"the Press action of {name!r} failed")


def named(obj, words):
    """Whether a word names the object, describes it or, as role=N, gives its role."""
    return (obj.name in words or obj.description in words or
            f"role={int(obj.getRole())}" in words)


def storm(name, seconds, seed, words):
    # Words after "--" name objects pressed one time in fifty, such as the
    # menu's new games, which would otherwise undo at once what the presses
    # before them made.
    rare = set(words[words.index("--") + 1:]) if "--" in words else set()
    common = set(words[:words.index("--")]) if "--" in words else set(words)
    chooser = random.Random(seed)
    deadline = time.monotonic() + seconds
    presses = 0
    pressed = set()
    targets = {False: [], True: []}
    while time.monotonic() < deadline:
        try:
            # Looked for again often: what is enabled changes with each press.
            if not targets[False] or presses % 10 == 0:
                app = find_app(name)
                targets = {False: [], True: []}
                for obj, path in walk(app, []):
                    if obj is None:
                        continue
                    is_rare = named(obj, rare)
                    if is_rare or not common or named(obj, common):
                        found = press_action(obj)
                        if found is not None:
                            targets[is_rare].append((".".join(map(str, path)), found))
            kind = bool(targets[True]) and (not targets[False] or chooser.random() < 0.02)
            if not targets[kind]:
                time.sleep(0.05)
                continue
            path, (action, i) = chooser.choice(targets[kind])
            action.doAction(i)
            presses += 1
            pressed.add(path)
        except (SystemExit, Exception):  # gone meanwhile: look again
            targets = {False: [], True: []}
            time.sleep(0.05)
    print(presses, len(pressed), flush=True)
    print(" ".join(sorted(pressed)), flush=True)
    if presses == 0:
        sys.exit("the storm pressed nothing")


def watch(app, seconds):
    def on_name(event):
        try:
            if event.source.getApplication().name != app.name:
                return
            # Qt's bridge carries no text with the event: read the new name.
            print(json.dumps({
                "role": int(event.source.getRole()),
                "name": event.source.name,
                "description": event.source.description,
            }), flush=True)
        except Exception as error:  # the object may be gone by now
            print(json.dumps({"error": str(error)}), flush=True)

    def ready():
        print("ready", flush=True)
        return False

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    # The registry tells the program of the listener before it answers the
    # registration; a call the program answers after that news, on the same
    # bus and in the same thread, shows that it knows. Uncached, so it is asked.
    app.set_cache_mask(Atspi.Cache.NONE)
    app.getState()
    GLib.idle_add(ready)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    app = find_app(argv[1])
    command = argv[2]
    if command == "dump":
        dump(app)
    elif command == "press" and len(argv) >= 4:
        press(app, argv[3:])
    elif command == "storm" and len(argv) >= 5:
        storm(argv[1], float(argv[3]), int(argv[4]), argv[5:])
    elif command == "watch" and len(argv) == 4:
        watch(app, float(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
