"""The search field as a screen reader sees it, read from the AT-SPI bus of a running Orvenka.

Usage: atspi_find.py PID. Opens the field with Ctrl+F and types into it with xdotool; checks that the
field and its result are named, that the result reaches the bus as the field's description with an
event saying so, that Enter selects the found cell, and that matches beyond the table are listed with
their Czech names.
"""
import sys

sys.dont_write_bytecode = True  # the shared module below is read from the source tree, which stays clean
from atspi_common import Atspi, Events, application, fail, settles, walk, xdotool  # noqa: E402

PID = int(sys.argv[1])


def named(app, name):
    for node in walk(app, skip_role=Atspi.Role.TABLE):
        if node.get_name() == name:
            return node
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def description_events():
    """The (name, description) of each object that reports its description changed."""
    return Events("object:property-change:accessible-description",
                  lambda event: (event.source.get_name(), event.source.get_description()))


def main():
    app = settles(lambda: application(PID))
    if not app:
        fail("the application is not on the accessibility bus")
    events = description_events()
    xdotool("key", "ctrl+f")
    field = settles(lambda: (lambda f: f if f is not None and showing(f) else None)(named(app, "Hledat znak")))
    if not field:
        fail("no shown field named 'Hledat znak' after Ctrl+F")
    if not field.get_state_set().contains(Atspi.StateType.FOCUSED):
        fail("the field does not have the focus")
    status = named(app, "Výsledek hledání")
    if status is None:
        fail("no status named 'Výsledek hledání'")

    xdotool("type", "--delay", "80", "xyz")
    if not settles(lambda: field.get_description() == "nic nenalezeno"):
        fail("the field's description reads '%s'" % field.get_description())
    if status.get_description() != "nic nenalezeno":
        fail("the status's description reads '%s'" % status.get_description())
    seen = events.pump(1.0)
    if ("Hledat znak", "nic nenalezeno") not in seen:
        fail("no event told that the field's description changed: %s" % seen)

    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "80", "U+016F")
    xdotool("key", "Return")
    if not settles(lambda: field.get_description() == "1 z 1"):
        fail("after Enter the field's description reads '%s'" % field.get_description())
    labels = lambda: [n.get_name() for n in walk(app, skip_role=Atspi.Role.TABLE) if n.get_role() == Atspi.Role.LABEL]  # noqa: E731
    if not settles(lambda: "249" in labels() and "11111001" in labels()):
        fail("the details do not show code 249: %s" % labels())

    # Matches beyond the table: a list under the field, each character named with its Czech name.
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "80", "sipka")
    others = settles(lambda: (lambda n: n if n is not None and showing(n) else None)(
        named(app, "Nalezené znaky mimo tabulku")))
    if not others:
        fail("no shown list named 'Nalezené znaky mimo tabulku' after typing 'sipka'")
    first = settles(lambda: others.get_child_count() > 0 and others.get_child_at_index(0))
    if not first or first.get_name() != "→, šipka ukazující doprava, U+2192":
        fail("the list's first item reads '%s'" % (first.get_name() if first else None))

    xdotool("key", "Escape")
    if not settles(lambda: not showing(field)):
        fail("the field is still shown after Escape")
    print("atspi find: passed")


main()
