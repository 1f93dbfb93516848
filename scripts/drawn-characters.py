#!/usr/bin/env python3
# Prints every character the game's texts can draw, for cutting the page's fonts down to them:
# printable ASCII, the list the game keeps of the others (kDrawnCharacters), and any character
# beyond ASCII that a string literal of the source holds, written raw or as an escape.
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|\\(.)")


def decode(literal):
    # C++ escapes as the compiler reads them; \x bytes are left out, as they are no text.
    def one(m):
        if m.group(1) or m.group(2):
            return chr(int(m.group(1) or m.group(2), 16))
        return {"n": "\n", "t": "\t"}.get(m.group(3), "" if m.group(3) == "x" else m.group(3))
    return ESCAPE.sub(one, re.sub(r"\\x[0-9A-Fa-f]{1,2}", "", literal))


chars = {chr(c) for c in range(0x20, 0x7F)}
listed = None
for path in sorted(src.rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    text = path.read_text(encoding="utf-8")
    m = re.search(r'kDrawnCharacters\s*=\s*"((?:[^"\\\n]|\\.)*)"', text)
    if m:
        listed = decode(m.group(1))
        chars.update(listed)
    for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', text):
        chars.update(ch for ch in decode(literal) if ord(ch) > 0x7E)
if listed is None:
    sys.exit("drawn-characters: no kDrawnCharacters under " + str(src))
print("".join(sorted(chars)))
