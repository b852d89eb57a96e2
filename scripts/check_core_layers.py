#!/usr/bin/python3
"""Checks that the core's folders include only what their libraries link.

Each folder of src/core is its own library tornel_<folder>, declared in the folder's
CMakeLists.txt with the tornel_* libraries it links (PUBLIC, PRIVATE or INTERFACE). This check
reads those declarations and every #include "<folder>/..." of the folder's files, and fails when

  - a file includes a header of a folder whose library its own library does not link, directly
    or through the PUBLIC (or INTERFACE) links of what it links, as CMake passes them on; a
    header's include must be reachable through a PUBLIC or INTERFACE link, since the files that
    include the header need it too;
  - a library links a library whose folder none of its files include;
  - a library links a tornel_* library that is no core folder's;
  - the declared links form a cycle.

Usage: check_core_layers.py [CORE_FOLDER]   (default: src/core beside this script's folder)
Standard library only; exit status 0 when the layering holds, 1 with one line per fault if not.
"""

import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]*"')
CALL = re.compile(r"\b(add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def without_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def without_block_comments(text):
    # Keeps the line count, so a line number still names the line.
    return re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)


class Library:
    def __init__(self, folder):
        self.folder = folder
        self.name = "tornel_" + folder
        self.declared = False
        self.links = {}  # library name -> "PUBLIC", "PRIVATE" or "INTERFACE"


def shown(core, path):
    """The path as named from the folder that holds src/ (the repository), as a reader finds it."""
    return os.path.relpath(path, os.path.dirname(os.path.dirname(os.path.abspath(core))))


def read_library(core, folder, faults):
    library = Library(folder)
    path = os.path.join(core, folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        faults.append(f"{shown(core, path)}: missing: the folder declares no library {library.name}")
        return library
    with open(path, encoding="utf-8") as file:
        text = without_comments(file.read())
    for call, arguments in CALL.findall(text):
        words = arguments.split()
        if not words or words[0] != library.name:
            continue
        if call == "add_library":
            library.declared = True
            continue
        kind = "PUBLIC"  # the plain signature passes links on, as PUBLIC does
        for word in words[1:]:
            if word in KEYWORDS:
                kind = word
            elif word.startswith("tornel_"):
                library.links[word] = kind
    if not library.declared:
        faults.append(f"{shown(core, path)}: declares no add_library({library.name} ...)")
    return library


def read_includes(core, folder, folders):
    """(file, line number, include text, included folder, in a header) for each include of another core folder."""
    found = []
    for directory, _, names in os.walk(os.path.join(core, folder)):
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="replace") as file:
                lines = without_block_comments(file.read()).splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in folders and match.group(1) != folder:
                    header = not name.endswith((".cpp", ".cc"))
                    found.append((shown(core, path), number, line.strip(), match.group(1), header))
    return found


def reachable(libraries, start, public_only):
    """The libraries whose headers start's files may include: its own links (only the PUBLIC and
    INTERFACE ones when public_only), then what those pass on through their PUBLIC and INTERFACE
    links."""
    seen = set()
    stack = [name for name, kind in libraries[start].links.items() if not public_only or kind != "PRIVATE"]
    while stack:
        name = stack.pop()
        if name in seen or name not in libraries:
            continue
        seen.add(name)
        stack.extend(n for n, kind in libraries[name].links.items() if kind != "PRIVATE")
    return seen


def find_cycle(libraries):
    """One cycle of the declared links as a list of names, first name repeated at the end, or None."""
    state = {}  # name -> 1 while on the path, 2 when done
    path = []

    def visit(name):
        state[name] = 1
        path.append(name)
        for link in sorted(libraries[name].links):
            if link not in libraries:
                continue
            if state.get(link) == 1:
                return path[path.index(link):] + [link]
            if link not in state:
                cycle = visit(link)
                if cycle:
                    return cycle
        path.pop()
        state[name] = 2
        return None

    for name in sorted(libraries):
        if name not in state:
            cycle = visit(name)
            if cycle:
                return cycle
    return None


def check(core):
    """The faults of the core at core, and the libraries read, as (faults, libraries)."""
    folders = sorted(
        name for name in os.listdir(core)
        if os.path.isdir(os.path.join(core, name)) and not name.startswith(".")
    )
    faults = []
    libraries = {}
    for folder in folders:
        library = read_library(core, folder, faults)
        libraries[library.name] = library

    for library in libraries.values():
        for link in sorted(library.links):
            if link not in libraries:
                faults.append(f"{library.name} links {link}, which is no folder of {shown(core, core)}")

    cycle = find_cycle(libraries)
    if cycle:
        faults.append("the declared links form a cycle: " + " -> ".join(cycle))

    for folder in folders:
        library = libraries["tornel_" + folder]
        everything = reachable(libraries, library.name, public_only=False)
        public = reachable(libraries, library.name, public_only=True)
        included = set()
        for path, number, text, target, header in read_includes(core, folder, set(folders)):
            wanted = "tornel_" + target
            included.add(wanted)
            if wanted not in everything:
                faults.append(f"{path}:{number}: {text}: {library.name} does not link {wanted}")
            elif header and wanted not in public:
                faults.append(
                    f"{path}:{number}: {text}: a header's include, but {library.name} reaches {wanted} "
                    f"only through a PRIVATE link; link it PUBLIC")
        for link in sorted(set(library.links) - included):
            if link in libraries:
                faults.append(f"{library.name} links {link}, but no file of {folder}/ includes {link[7:]}/")
    return faults, libraries


def main(arguments):
    if len(arguments) > 1:
        print("usage: check_core_layers.py [CORE_FOLDER]", file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    core = arguments[0] if arguments else os.path.join(here, "..", "src", "core")
    if not os.path.isdir(core):
        print(f"{core}: no such folder", file=sys.stderr)
        return 2
    faults, libraries = check(core)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): the core's includes do not follow its declared links")
        return 1
    for name in sorted(libraries):
        links = libraries[name].links
        listed = ", ".join(f"{link} ({kind})" for link, kind in sorted(links.items())) or "nothing"
        print(f"{name} links {listed}")
    print("every include of another core folder follows the declared links; the links form no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
