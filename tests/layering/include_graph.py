#!/usr/bin/env python3
"""Checks the include graph of src/, folder by folder:

    include_graph.py SRC_DIR

- every quoted include names a file of src/ by its path from there (screen/version.h, which the
  build makes, aside);
- no folders include each other, directly or round a longer circle;
- no folder inside display/ includes a header of display/ itself, which puts them together;
- screen/ includes nothing of the display but the headers at display/'s top (card_display.h,
  offscreen_card.h, platform.h, preflight.h, faces.h), which put its folders together;
- the platform's libraries (SDL, FreeType, fontconfig, Xlib, xcb, Wayland) are included only inside
  display/, the fonts include nothing of SDL and the keyboard nothing of any of them, and only
  display/desktop/x11/ speaks to an X server (the video's start only waits for its first answer).

Says what breaks a rule, with the include that breaks it, and exits 1; exits 0 when none does.
"""

import os
import re
import sys

GENERATED = {"screen/version.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
PLATFORM = {
    "SDL": re.compile(r"^SDL"),
    "FreeType": re.compile(r"^(ft2build\.h|freetype/)"),
    "fontconfig": re.compile(r"^fontconfig/"),
    "Xlib": re.compile(r"^X11/"),
    "xcb": re.compile(r"^xcb/"),
    "Wayland": re.compile(r"^wayland-"),
}
# Folders inside display/ kept free of some of the platform's libraries.
KEPT_FREE = {"display/fonts": {"SDL"}, "display/keyboard": set(PLATFORM)}
# The only folders that speak to an X server themselves.
X_SPEAKERS = {"display/desktop/x11", "display/video"}


def sources(src):
    for directory, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, src).replace(os.sep, "/"), path


def folder_of(path):
    return os.path.dirname(path)


def inside(folder, parent):
    return folder == parent or folder.startswith(parent + "/")


def check_quoted(src, file, folder, target, edges, faults):
    if not os.path.isfile(os.path.join(src, target)) and target not in GENERATED:
        faults.append(f'{file}: includes "{target}", which is no file of src/ named from there')
        return
    to = folder_of(target)
    if to != folder:
        edges.setdefault((folder, to), f'{file} includes "{target}"')
    if inside(folder, "display") and folder != "display" and to == "display":
        faults.append(f'{file}: includes "{target}": display/ puts its folders together, not the other way')
    if folder == "screen" and inside(to, "display") and to != "display":
        faults.append(f'{file}: includes "{target}": screen/ uses the display through the headers at its top alone')


def check_angled(file, folder, target, faults):
    for library, pattern in PLATFORM.items():
        if not pattern.match(target):
            continue
        if not inside(folder, "display"):
            faults.append(f"{file}: includes <{target}>: only display/ includes {library}")
        elif library in ("Xlib", "xcb") and folder not in X_SPEAKERS:
            faults.append(f"{file}: includes <{target}>: only display/desktop/x11/ speaks to an X server")
        elif library in KEPT_FREE.get(folder, set()):
            faults.append(f"{file}: includes <{target}>: {folder}/ includes nothing of {library}")


def circles(edges):
    """Each circle of folders once, as the path round it."""
    graph = {}
    for start, end in edges:
        graph.setdefault(start, set()).add(end)
    found, seen = [], set()

    def walk(path):
        for nxt in sorted(graph.get(path[-1], ())):
            if nxt == path[0]:
                key = frozenset(path)
                if key not in seen:
                    seen.add(key)
                    found.append(path + [nxt])
            elif nxt not in path and nxt > path[0]:
                walk(path + [nxt])

    for start in sorted(graph):
        walk([start])
    return found


def main(src):
    edges, faults = {}, []
    for file, path in sources(src):
        with open(path, encoding="utf-8") as text:
            for kind, target in INCLUDE.findall(text.read()):
                if kind == '"':
                    check_quoted(src, file, folder_of(file), target, edges, faults)
                else:
                    check_angled(file, folder_of(file), target, faults)
    for circle in circles(edges):
        faults.append("folders include each other: " + " -> ".join(circle))
        for start, end in zip(circle, circle[1:]):
            faults.append("  " + edges[(start, end)])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
