# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and operates a running program over AT-SPI, as a screen reader does.

    atspi_probe.py APP dump           a JSON line per accessible object of APP
    atspi_probe.py APP press PATH     runs the Press action of the object at PATH
    atspi_probe.py APP watch SECONDS  "ready" once APP knows of the watch, then a
                                      JSON line per name change

PATH is the object's child indexes from the application down, as dump prints
them ("0.2.17"). "role" is the role's AtspiRole value, which stays the same
while the name read out for it changes between releases ("push button" became
"button"). Exit status 0 on success; a reason on stderr otherwise.
"""
import json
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
    for obj, path in walk(app, []):
        states = obj.getState()
        print(json.dumps({
            "path": ".".join(str(i) for i in path),
            "role": int(obj.getRole()),
            "name": obj.name,
            "description": obj.description,
            "enabled": states.contains(pyatspi.STATE_SENSITIVE),
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "actions": action_names(obj),
        }))


def press(app, path):
    obj = app
    for index in (int(i) for i in path.split(".") if i):
        obj = obj.getChildAtIndex(index)
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            if not action.doAction(i):
                sys.exit(f"the Press action of {obj.name!r} failed")
            return
    sys.exit(f"{obj.name!r} has no Press action")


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
    elif command == "press" and len(argv) == 4:
        press(app, argv[3])
    elif command == "watch" and len(argv) == 4:
        watch(app, float(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
