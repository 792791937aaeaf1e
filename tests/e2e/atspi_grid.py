"""The grid as a screen reader sees it, read from the AT-SPI bus of a running Orvenka.

Usage: atspi_grid.py PID ARTEFACT_DIR. Drives the window with xdotool where a user would use
keys and the mouse, and checks what the accessibility tree says after each step.
"""
import sys

sys.dont_write_bytecode = True  # the shared module below is read from the source tree, which stays clean
from atspi_common import Atspi, Events, application, fail, settles, walk, xdotool  # noqa: E402

PID = int(sys.argv[1])
ARTEFACTS = sys.argv[2]


def wait_for(what, probe, seconds=10.0):
    found = settles(probe, seconds)
    if not found:
        fail("timed out waiting for " + what)
    return found


def find_table(app):
    for node in walk(app, skip_role=Atspi.Role.TABLE):
        if node.get_role() == Atspi.Role.TABLE:
            return node
    return None


def label_texts(app):
    return [n.get_name() for n in walk(app, skip_role=Atspi.Role.TABLE) if n.get_role() == Atspi.Role.LABEL]


def field_texts(app):
    roles = (Atspi.Role.TEXT, Atspi.Role.ENTRY)
    fields = [n for n in walk(app, skip_role=Atspi.Role.TABLE) if n.get_role() in roles]
    return [Atspi.Text.get_text(f, 0, Atspi.Text.get_character_count(f)) for f in fields]


def cell(table, row, column):
    return Atspi.Table.get_accessible_at(table, row, column)


def states(node):
    state_set = node.get_state_set()
    return {s for s in (Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED, Atspi.StateType.SELECTABLE)
            if state_set.contains(s)}


def focus_events():
    """The names of the objects that report gaining the focus."""
    return Events("object:state-changed:focused", lambda event: event.source.get_name() if event.detail1 == 1 else None)


def main():
    app = wait_for("the application on the accessibility bus", lambda: application(PID))
    table = wait_for("the character table", lambda: find_table(app))
    report = []

    # Every band control is known by its hint, a combo box by what it chooses (its text is its
    # value, its hint its description), and a hidden extension button by a name of its own.
    bars = [n for n in walk(app, skip_role=Atspi.Role.TABLE) if n.get_role() == Atspi.Role.TOOL_BAR]
    if len(bars) != 6:
        fail("%d tool bars" % len(bars))
    combos = {}
    controls = 0
    for bar in bars:
        for i in range(bar.get_child_count()):
            control = bar.get_child_at_index(i)
            name, hint = control.get_name(), control.get_description()
            if control.get_role() in (Atspi.Role.LABEL, Atspi.Role.FILLER):
                continue
            if not control.get_state_set().contains(Atspi.StateType.SHOWING):
                if not name:
                    fail("a hidden %s on band %s has no name" % (control.get_role_name(), bar.get_name()))
                continue
            controls += 1
            if control.get_role() == Atspi.Role.COMBO_BOX:
                combos[name] = hint
            elif not name or (hint and name != hint):
                fail("a %s on band %s is named '%s', hint '%s'" % (control.get_role_name(), bar.get_name(), name, hint))
    if controls != 20:
        fail("%d band controls" % controls)
    if set(combos) != {"Font seznamu, náhledu a ukázky", "Styl pozadí seznamu"} or not all(combos.values()):
        fail("the combo boxes are named and described %s" % combos)
    fields = [n for n in walk(app, skip_role=Atspi.Role.TABLE) if n.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY)]
    if "Ukázka" not in [f.get_name() for f in fields]:
        fail("no field is named 'Ukázka': %s" % [f.get_name() for f in fields])

    # The table and its cells.
    if table.get_name() != "Tabulka znaků":
        fail("the table is named '%s'" % table.get_name())
    if Atspi.Table.get_n_rows(table) != 14 or Atspi.Table.get_n_columns(table) != 16:
        fail("table is %d x %d" % (Atspi.Table.get_n_rows(table), Atspi.Table.get_n_columns(table)))
    if table.get_child_count() != 224:
        fail("table has %d children" % table.get_child_count())
    expected = {
        32: ("mezera", "kód 32, U+0020 SPACE"),
        65: ("A, velké A", "kód 65, U+0041 LATIN CAPITAL LETTER A"),
        129: ("nedefinovaný kód 129", "kód 129, U+0081"),
        138: ("Š, velké S s háčkem", "kód 138, U+0160 LATIN CAPITAL LETTER S WITH CARON"),
        167: ("§, paragraf", "kód 167, U+00A7 SECTION SIGN"),
        200: ("Č, velké C s háčkem", "kód 200, U+010C LATIN CAPITAL LETTER C WITH CARON"),
        255: ("˙, tečka", "kód 255, U+02D9 DOT ABOVE"),
    }
    for code, (name, description) in expected.items():
        node = cell(table, (code - 32) // 16, (code - 32) % 16)
        if node.get_role() != Atspi.Role.TABLE_CELL:
            fail("code %d has role %s" % (code, node.get_role_name()))
        if node.get_name() != name or node.get_description() != description:
            fail("code %d reads '%s' / '%s'" % (code, node.get_name(), node.get_description()))
    for index in range(224):
        node = table.get_child_at_index(index)
        if not node.get_name():
            fail("child %d has no name" % index)
        report.append("%3d %s | %s" % (index + 32, node.get_name(), node.get_description()))
    if Atspi.StateType.SELECTABLE not in states(cell(table, 0, 0)):
        fail("cells are not selectable")

    # Where the cell of "a" is on the screen is where a click selects it.
    node = cell(table, 4, 1)
    box = node.get_extents(Atspi.CoordType.SCREEN)
    if box.width < 8 or box.height < 8:
        fail("cell (1, 4) is %dx%d" % (box.width, box.height))
    if "01100001" in label_texts(app):
        fail("code 97 is shown before it was clicked")
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
    shown = wait_for("the details of code 97", lambda: "01100001" in label_texts(app) and label_texts(app))
    if "97" not in shown or "61" not in shown:
        fail("the value labels read %s" % shown)
    all_three = {Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED, Atspi.StateType.SELECTABLE}
    if not settles(lambda: states(node) == all_three):
        fail("the clicked cell's states are %s" % states(node))

    # Arrow keys move the focused cell, and each move says so.
    events = focus_events()
    xdotool("key", "Right")
    if not settles(lambda: Atspi.StateType.FOCUSED in states(cell(table, 4, 2))
                   and Atspi.StateType.FOCUSED not in states(node)):
        fail("Right did not move the focus to code 98")
    xdotool("key", "Down")
    if not settles(lambda: Atspi.StateType.FOCUSED in states(cell(table, 5, 2))):
        fail("Down did not move the focus to code 114")
    moves = ["b, malé b", "r, malé r"]
    if not settles(lambda: events.pump(0.1)[-2:] == moves):
        fail("focus events named %s" % events.seen)

    # The activate action does what a double click does: select the cell and add its character.
    before = field_texts(app)
    target = cell(table, 10, 8)
    names = [Atspi.Action.get_action_name(target, i) for i in range(Atspi.Action.get_n_actions(target))]
    if "activate" not in names:
        fail("cell actions are %s" % names)
    Atspi.Action.do_action(target, names.index("activate"))
    after = wait_for("the copy field to change", lambda: field_texts(app) != before and field_texts(app))
    changed = [(b, a) for b, a in zip(before, after) if b != a]
    if changed != [("", "Č")]:
        fail("the fields changed %s" % changed)
    if Atspi.StateType.SELECTED not in states(target):
        fail("activating did not select code 200")

    with open(ARTEFACTS + "/atspi-cells.txt", "w", encoding="utf-8") as out:
        out.write("\n".join(report) + "\n")
    print("AT-SPI grid: passed")


main()
