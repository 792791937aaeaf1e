"""Shared by the AT-SPI checks: finding the program on the accessibility bus, walking its tree,
waiting for a change to arrive, driving it with xdotool and collecting its events."""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def settles(probe, seconds=10.0):
    """What probe gives once it holds, or its last falsy answer at the deadline; a loaded machine may
    take a while to pass a change to the bus."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    return probe()


def application(pid):
    """The program of process pid on the bus, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, skip_role=None):
    """Every object below node, depth first; does not descend into objects of skip_role."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if child.get_role() != skip_role:
            yield from walk(child, skip_role)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.3)


class Events:
    """Collects, in seen, what noted makes of each event of kind that arrives (None is left out)."""

    def __init__(self, kind, noted):
        self.seen = []
        self.noted = noted
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register(kind)

    def on_event(self, event):
        if event.source is not None:
            note = self.noted(event)
            if note is not None:
                self.seen.append(note)

    def pump(self, seconds):
        """What has been seen so far, after handling what arrives within seconds."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)
        return self.seen
