#!/usr/bin/python3
# Reads the screens of a11y_screens through AT-SPI, as a screen reader
# would: every control a user can reach has a name, the image buttons are
# push buttons named by their captions, and the COM list is labelled.
import sys
import time

import pyatspi

CONTROLS = {"push button", "check box", "radio button", "combo box", "text", "spin button", "toggle button"}

# Window title -> push buttons it must offer by name.
EXPECTED = {
    "Zorvex Confguration Software": {"RM350", "RM-HUB", "TK230", "TK210", "TKCARD", "About", "Exit"},
    "TK210 Main Menu": {"Configure", "Offline Manager", "Return to Product Selection", "Exit"},
    "Offline Manager": {"Send Firmware File", "Close"},
    "INVALID COM PORT!!! Please Select Again.": {"OK"},
    "Select Configuration File": {"Cancel"},
}


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application(name, wait):
    end = time.time() + wait
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount >= len(EXPECTED) + 2:
                return app
        time.sleep(0.2)
    return None


def labelled(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return ""


def main():
    app = application("Zorvex", 20)
    if app is None:
        print("no Zorvex application on the accessibility bus")
        return 1
    faults = []
    windows = {}
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        windows[window.name] = window
    kinds = set()
    for title, window in windows.items():
        buttons = set()
        for node in walk(window):
            role = node.getRoleName()
            if role not in CONTROLS or not node.getState().contains(pyatspi.STATE_FOCUSABLE):
                continue
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            name = node.name or labelled(node)
            if role == "combo box":
                # A list reads as the item it shows; its caption is its label.
                name = name or node.description
            if not name:
                faults.append(f"{title}: a {role} without a name")
            if role == "push button":
                buttons.add(node.name)
            if title == "TK210 Main Menu" and role == "combo box" and labelled(node) != "COM Port Selection":
                faults.append(f"{title}: the COM list is labelled {labelled(node)!r}")
        kinds.add(title)
        missing = EXPECTED.get(title, set()) - buttons
        if missing:
            faults.append(f"{title}: no push button named {sorted(missing)} (has {sorted(buttons)})")
    for title in EXPECTED:
        if title not in windows:
            faults.append(f"no window {title!r} (windows: {sorted(windows)})")
    for fault in faults:
        print(fault)
    print(f"{len(windows)} windows read, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
