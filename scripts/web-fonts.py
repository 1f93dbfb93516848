#!/usr/bin/env python3
# Cuts the page's fonts down to what the game can draw with them (fontTools' subsetter):
#   OUT/carried/dejavu/DejaVuSans.ttf, -Bold.ttf    what the game's own texts draw (see
#       drawn-characters.py) and the Latin letters of every catalogue; carried by the program
#   OUT/carried/noto/NotoSans<Script>-Regular.ttf    the letters of that script in the game's own
#       texts: the languages' names, which the language screen shows in themselves (nothing else
#       is drawn in that face before a language of its script is chosen); carried by the program
#   OUT/lang/NotoSans<Script>-Regular.ttf            those and every catalogue's texts: fetched
#       with a language of that script
# A Noto face keeps every layout table and feature, so each text is shaped and drawn as the desktop
# draws it with the whole face: only glyphs no text can reach are dropped. Its hinting programs go:
# the game's light hinting is FreeType's auto-hinter, which reads none of them.
# Usage: web-fonts.py SRC CATALOGUES OUT, CATALOGUES the folder of the compiled <code>.mo files.
import gettext
import logging
import pathlib
import subprocess
import sys

from fontTools import subset

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu")
NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
# The letters the game draws in a Noto face of their own (runtime/sdl/text_runs.cpp's classify).
SCRIPTS = {
    "NotoSansDevanagari-Regular.ttf": [(0x0900, 0x097F)],
    "NotoSansBengali-Regular.ttf": [(0x0980, 0x09FF)],
    "NotoSansArabic-Regular.ttf": [(0x0600, 0x06FF), (0x0750, 0x077F), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)],
}
# The letters FreeType's auto-hinter, which hints the game's text, measures a face's heights and
# stems on for each script (its afblue.dat and afscript.h): a cut face without them is hinted
# otherwise, and draws the same text a pixel apart.
MEASURED = {
    "NotoSansDevanagari-Regular.ttf": "कनमउछटठडईऐओऔिीोौअआथधभशुृव",
    "NotoSansBengali-Regular.ttf": "অডতনবভলকইটঠিীৈৗওএ০৪",
    "NotoSansArabic-Regular.ttf": "اإلكطظتثـح",
}


def in_script(ch, ranges):
    return any(lo <= ord(ch) <= hi for lo, hi in ranges)


def in_a_script(ch):
    return any(in_script(ch, ranges) for ranges in SCRIPTS.values())


def catalogue_texts(folder):
    texts = set()
    for mo in sorted(pathlib.Path(folder).glob("*.mo")):
        with open(mo, "rb") as f:
            catalogue = gettext.GNUTranslations(f)._catalog
        texts.update(text for key, text in catalogue.items() if key)
    if not texts:
        sys.exit(f"web-fonts: no compiled catalogue in {folder}")
    return texts


def cut(source, chars, out, reached=False, **settings):
    options = subset.Options()
    for name, value in settings.items():
        setattr(options, name, value)
    font = subset.load_font(str(source), options)
    if reached:
        # Every character whose glyph the texts reach keeps its place in the character map too:
        # the auto-hinter sorts glyphs into scripts by the map, and Arabic's presentation forms
        # map to the very glyphs its letters take when joined.
        probe = subset.Subsetter(options)
        probe.populate(text="".join(sorted(chars)))
        probe._closure_glyphs(font)
        kept = probe.glyphs_retained
        chars = set(chars) | {chr(c) for c, glyph in font.getBestCmap().items() if glyph in kept}
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(out), options)


def main(src, catalogues, out):
    # The subsetter names each table it leaves out (FFTM, DSIG): nothing the game reads.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    here = pathlib.Path(__file__).resolve().parent
    drawn = set(subprocess.run([sys.executable, str(here / "drawn-characters.py"), src], check=True,
                               capture_output=True, text=True).stdout.rstrip("\n"))
    translated = set("".join(catalogue_texts(catalogues)))
    out = pathlib.Path(out)
    latin = drawn | {ch for ch in translated if not in_a_script(ch)}
    for face in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        cut(DEJAVU / face, latin, out / "carried" / "dejavu" / face, hinting=False, desubroutinize=True,
            layout_features=["kern"])
    whole = dict(reached=True, layout_features=["*"], layout_scripts=["*"], hinting=False, legacy_kern=True,
                 notdef_outline=True)
    for face, ranges in SCRIPTS.items():
        names = {ch for ch in drawn if in_script(ch, ranges)}
        cut(NOTO / face, names | set(MEASURED[face]), out / "carried" / "noto" / face, **whole)
        cut(NOTO / face, drawn | translated | set(MEASURED[face]), out / "lang" / face, **whole)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: web-fonts.py SRC CATALOGUES OUT")
    main(*sys.argv[1:])
