#!/usr/bin/env python3
"""Packs the WebAssembly of the linked page, dungeon.html, to open sooner on a slow phone.

    pack-wasm.py PAGE

The link leaves the WebAssembly in the page's script as a base64 data address, which the phone
then tokenizes as HTML, scans as JavaScript, fetches and decodes, all on the page's one thread
(tests/web/first_screen.py measures it). Here it is compressed (zlib's deflate, which the
browser's DecompressionStream undoes) and moved, as base64, into a block of its own that no
script engine reads: <script type="application/octet-stream" id="dungeon-wasm"> before the
page's script, followed by web/wasm-loader.js, which starts compiling it from there at once. The
page stays one file.
"""

import base64
import os
import re
import sys
import zlib

PREFIX = "data:application/octet-stream;base64,"
BLOCK = '<script type="application/octet-stream" id="dungeon-wasm">%s</script>\n'
# Starts compiling it before the page's own script is read.
LOADER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "wasm-loader.js"),
              encoding="utf-8").read()

path = sys.argv[1]
page = open(path, encoding="utf-8").read()
embedded = list(re.finditer(re.escape(PREFIX) + r"([A-Za-z0-9+/=]+)", page))
script = page.find("<script>")
if len(embedded) != 1 or script < 0 or script > embedded[0].start():
    sys.exit("%s: not one WebAssembly in the page's script (is it linked with -sSINGLE_FILE?)"
             % path)
wasm = base64.b64decode(embedded[0].group(1))
packed = base64.b64encode(zlib.compress(wasm, 9)).decode("ascii")
# The data address is left empty: the loader's instantiateWasm means it is never read.
page = (page[:script] + BLOCK % packed + "<script>\n" + LOADER + "</script>\n"
        + page[script:embedded[0].start(1)]
        + page[embedded[0].end(1):])
with open(path + ".packing", "w", encoding="utf-8") as out:
    out.write(page)
os.replace(path + ".packing", path)
