#!/usr/bin/python3
"""Cuts the icon font down to the icons the program draws.

Material Icons holds some 2,000 icons and the ligature tables that spell them by name,
350 kB that the program would copy into memory and hand to FreeType at start-up. The
program names its icons by code point in app/theme/icons.cpp (`iconGlyph`); the font it
embeds keeps those glyphs and nothing else, under a family name of its own.

usage: make_icon_font.py ICON_FONT ICONS_CPP OUT
"""

import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from font_names import rename

# The system's font package installs Material Icons too (also as WOFF2, which FreeType
# would decompress): the embedded face must not share its name.
FAMILY = "Typeloom Icons"


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    font_path, icons_cpp, out_path = sys.argv[1:]
    with open(icons_cpp, encoding="utf-8") as source:
        code_points = {int(c, 16) for c in re.findall(r"return QChar\((0x[0-9a-fA-F]+)\)",
                                                       source.read())}
    if not code_points:
        print(f"{icons_cpp}: no icon code points found", file=sys.stderr)
        return 1
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(font_path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(code_points))
    subsetter.subset(font)
    rename(font, FAMILY, "Regular")
    partial = out_path + ".part"
    font.save(partial)
    os.replace(partial, out_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
