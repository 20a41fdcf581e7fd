#!/usr/bin/env python3
"""Checks the #include lines of the program's sources against its layering.

The folders stand in layers, and a file may include only from its own folder
and from folders below it:

    app, tools                  the programs, which build the real services
    dock                        the dock window
    launch                      starting items, the Run and parameter dialogs
    dialogs                     the item and preference dialogs
    config, ui                  the configuration; the class library
    res                         the compiled-in resources
    platform                    the services over the system

Within the middle of the stack the order is strict, so no two folders include
each other: the dock uses launch's dialogs, and launch uses the dialogs'
conventions; config and ui stay apart.

Besides that:
- Outside platform/ only app/ (which builds the real services) includes a
  platform implementation header (*_qt.h, *_x11.h, *_gio.h, *_sdl.h,
  *_linux.h); everyone else goes through the service interfaces.
- Qt is included only in platform/ and ui/; xcb, GIO, GLib and SDL only in
  platform/.
- The Qt-free core includes none of them. The core is every source of a
  library or program whose CMakeLists.txt links, directly or through other
  targets, no Qt6:: or PkgConfig:: target, together with every header those
  sources include.

Prints each fault as file:line and exits with 1 when there is any.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["app", "tools", "dock", "launch", "dialogs", "config", "ui", "res", "platform"]
RANK = {"app": 6, "tools": 6, "dock": 5, "launch": 4, "dialogs": 3, "config": 2, "ui": 2,
        "res": 1, "platform": 0}
SOURCE_SUFFIXES = {".cpp", ".h"}

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
IMPLEMENTATION = re.compile(r"_(qt|x11|gio|sdl|linux)\.h$")
QT = re.compile(r"^Q[A-Za-z]*(/|$)")
SYSTEM = re.compile(r"^(xcb/|gio/|glib|SDL)")
TOOLKIT_TARGET = re.compile(r"^(Qt6::|PkgConfig::)")


def product_sources():
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def includes(path):
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        if match := QUOTED.match(line):
            yield number, match.group(1), False
        elif match := ANGLED.match(line):
            yield number, match.group(1), True


def cmake_commands(text):
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(r"(\w+)\s*\(([^()]*)\)", text):
        yield match.group(1).lower(), match.group(2).split()


def core_sources():
    """The .cpp files of the targets that link no toolkit, and the headers they include."""
    sources, links, toolkit = {}, {}, set()
    for cmake in [ROOT / "CMakeLists.txt"] + [
            path for folder in FOLDERS for path in (ROOT / folder).rglob("CMakeLists.txt")]:
        for command, args in cmake_commands(cmake.read_text()):
            if not args:
                continue
            target = args[0]
            if command in ("add_library", "add_executable"):
                sources.setdefault(target, []).extend(
                    (cmake.parent / arg).resolve() for arg in args[1:] if arg.endswith(".cpp"))
            elif command == "target_link_libraries":
                links.setdefault(target, []).extend(args[1:])
                if any(TOOLKIT_TARGET.match(arg) for arg in args[1:]):
                    toolkit.add(target)
            elif command == "target_include_directories" and "PkgConfig::" in " ".join(args):
                toolkit.add(target)

    def links_toolkit(target, seen=()):
        if target in toolkit:
            return True
        return any(links_toolkit(lib, seen + (target,))
                   for lib in links.get(target, []) if lib not in seen)

    core = {path for target, paths in sources.items() if not links_toolkit(target)
            for path in paths}
    pending = list(core)
    while pending:
        path = pending.pop()
        for _, name, angled in includes(path):
            if angled:
                continue
            for candidate in (ROOT / name, path.parent / name):
                if candidate.is_file() and candidate.resolve() not in core:
                    core.add(candidate.resolve())
                    pending.append(candidate.resolve())
                    break
    return core


def faults():
    core = core_sources()
    for path in product_sources():
        relative = path.relative_to(ROOT)
        folder = relative.parts[0]
        for number, name, angled in includes(path):
            where = f"{relative}:{number}"
            if angled:
                if path.resolve() in core and (QT.match(name) or SYSTEM.match(name)):
                    yield f"{where}: <{name}> in the Qt-free core"
                elif QT.match(name) and folder not in ("platform", "ui"):
                    yield f"{where}: <{name}>: Qt belongs to platform/ and ui/"
                elif SYSTEM.match(name) and folder != "platform":
                    yield f"{where}: <{name}>: the system's libraries belong to platform/"
                continue
            upper = name.split("/", 1)[0]
            if upper in RANK and upper != folder and RANK[upper] >= RANK[folder]:
                yield f'{where}: "{name}": {folder}/ may not include {upper}/, a layer above or beside it'
            if upper == "platform" and IMPLEMENTATION.search(name) and folder not in (
                    "platform", "app"):
                yield f'{where}: "{name}" is an implementation; include its service\'s interface'


def main():
    found = list(faults())
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} include(s) against the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
