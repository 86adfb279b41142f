#!/usr/bin/python3
"""Every path of the repository that the documents name exists, checked before any build.

    scripts/check-doc-paths.py [ROOT]

Reads README.md, docs/*.md, tools/README-*.md, fuzz/README-fuzz.md and tests/replays/README.md
for words like `tests/web/capture_page.py` or `docs/screens/`: a relative path whose first
folder is one of the repository's own (what a build makes, build/ and build-fuzz/, aside). A
part written as a placeholder (`<target>`, `TARGET`, `*`) stands for any name, and some file
must fit it; folders of the repository side by side ("web/tools", one level of the include
order) are no path. A path in a build folder other than build/ and build-fuzz/ is stale too. Prints each path that names nothing, with its document and line, and exits 1;
prints one line and exits 0 when every one exists.
"""

import glob
import os
import re
import sys

DOCUMENTS = ["README.md", "docs/*.md", "tools/README-*.md", "fuzz/README-fuzz.md",
             "tests/replays/README.md"]
# Made by the builds, not kept in the repository.
MADE = {"build", "build-fuzz"}
# A word of path characters with a slash in it, not inside another path, an address or a
# variable (/usr/games/dungeon, ~/.local/..., $XDG_STATE_HOME/dungeon, file:///...).
PATH = re.compile(r"(?<![\w./~$:@-])((?:[\w.<>*-]+/)+[\w.<>*-]*)")
# A part written as a placeholder: <target>, *, or one of the words the documents use for a
# name to fill in (fuzz/corpus/TARGET/); README, TESTING and the like are names of files.
PLACEHOLDER = re.compile(r"<[^>/]*>|\b(?:TARGET|NAME|DIR|FOLDER|SEED|LOG|OUT|PAGE)\b")


def top_folders(root):
    return {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))
            and not name.startswith(".") and name not in MADE}


def exists(root, path, folders):
    if os.path.exists(os.path.join(root, path)):
        return True
    # "web/tools": two folders of the repository side by side, no path.
    if all(part in folders for part in path.strip("/").split("/")):
        return True
    pattern = PLACEHOLDER.sub("*", path)
    return "*" in pattern and bool(glob.glob(os.path.join(root, pattern)))


def stale_paths(root):
    folders = top_folders(root)
    for pattern in DOCUMENTS:
        for document in sorted(glob.glob(os.path.join(root, pattern))):
            with open(document, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for match in PATH.finditer(line):
                        path = match.group(1).rstrip(".")
                        first = path.split("/")[0]
                        # A build folder no script makes (build-sim/) is as stale as a moved file.
                        stale_build = first.startswith("build-") and first not in MADE
                        if stale_build or (first in folders and not exists(root, path, folders)):
                            yield os.path.relpath(document, root), number, path


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    stale = list(stale_paths(root))
    for document, number, path in stale:
        print("%s:%d: %s names nothing in the repository" % (document, number, path))
    if stale:
        return 1
    print("every path the documents name exists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
