#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A virtual pointer on a wlroots compositor, for the Wayland end-to-end tests.

Speaks the Wayland wire protocol itself, so the tests need no client library:
it binds zwlr_virtual_pointer_manager_v1, makes one pointer and keeps it while
it runs. Commands on standard input, one a line, each answered "ok" once the
compositor has handled it:
    click X Y    a left click at X, Y in the compositor's layout
    move X Y     the pointer to X, Y
"""

import os
import socket
import struct
import sys
import time

DISPLAY_ID = 1
BTN_LEFT = 0x110


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        size = 8 + len(payload)
        self.sock.sendall(struct.pack("<II", obj, (size << 16) | opcode) + payload)

    def events(self):
        """Reads what has arrived: (object, opcode, payload) triples."""
        data = self.sock.recv(65536)
        if not data:
            raise ConnectionResetError("closed by the compositor")
        self.buffer += data
        while len(self.buffer) >= 8:
            obj, word = struct.unpack_from("<II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            yield obj, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def roundtrip(self, on_event=lambda obj, opcode, payload: None):
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            for obj, opcode, payload in self.events():
                if obj == DISPLAY_ID and opcode == 0:  # wl_display.error
                    _, code, length = struct.unpack_from("<III", payload)
                    message = payload[12:12 + length - 1].decode()
                    sys.exit(f"wl_pointer: protocol error {code}: {message}")
                if obj == callback:
                    return
                on_event(obj, opcode, payload)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    path = os.path.join(runtime, os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    width, height = int(sys.argv[1]), int(sys.argv[2])
    wl = Connection(path)
    registry = wl.new_id()
    wl.send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
    found = {}

    def on_global(obj, opcode, payload):
        if obj == registry and opcode == 0:
            name, length = struct.unpack_from("<II", payload)
            interface = payload[8:8 + length - 1].decode()
            found[interface] = name

    wl.roundtrip(on_global)
    if "zwlr_virtual_pointer_manager_v1" not in found:
        sys.exit("wl_pointer: the compositor offers no virtual pointer")
    manager = wl.new_id()
    wl.send(registry, 0, struct.pack("<I", found["zwlr_virtual_pointer_manager_v1"]) +
            string("zwlr_virtual_pointer_manager_v1") + struct.pack("<II", 1, manager))
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer, default seat
    wl.roundtrip()
    print("ready", flush=True)

    def stamp():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(x, y):
        wl.send(pointer, 1, struct.pack("<IIIII", stamp(), x, y, width, height))
        wl.send(pointer, 4)  # frame

    def button(pressed):
        wl.send(pointer, 2, struct.pack("<III", stamp(), BTN_LEFT, 1 if pressed else 0))
        wl.send(pointer, 4)

    for line in sys.stdin:
        words = line.split()
        if len(words) == 3 and words[0] in ("click", "move"):
            move(int(words[1]), int(words[2]))
            wl.roundtrip()
            if words[0] == "click":
                # The compositor has sent the window the pointer's arrival
                # (the round trip above), and sends the press after it.
                button(True)
                wl.roundtrip()
                button(False)
                wl.roundtrip()
            print("ok", flush=True)
        else:
            print("unknown command", flush=True)


if __name__ == "__main__":
    try:
        main()
    except OSError as error:
        sys.exit(f"wl_pointer: no connection to the compositor: {error}")
