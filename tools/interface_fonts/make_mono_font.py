#!/usr/bin/python3
"""Makes the program's monospace face from the system's DejaVu Sans Mono at build time.

Letters being typed, pinyin and English words are drawn in a monospace face. macOS and
Windows always have the faces the mono stack names first (Menlo, Consolas); elsewhere the
font lookup would take whatever monospace face the machine happens to prefer, and the
capsules, tiles and pinyin lines would change width from one machine to the next. So the
build cuts "Typeloom Mono" from DejaVu Sans Mono: the Latin letters with every pinyin
tone letter, the combining marks, punctuation and the few symbols the lessons use, each
glyph as wide as every other, in a regular and a bold face of some 100 kB each.

Output is written only when the inputs changed; the stamp file is touched on every run.

usage: make_mono_font.py --regular TTF --bold TTF --out DIR --stamp FILE [--license COPYRIGHT]
"""

import argparse
import hashlib
import os
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from font_names import rename

FAMILY = "Typeloom Mono"
SOURCE_FAMILY = "DejaVu Sans Mono"

# Basic Latin, Latin-1, Latin Extended A and B (the pinyin tone letters ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ),
# IPA (ɑ), spacing modifiers and combining marks, Latin Extended Additional (ḿ), general
# punctuation, arrows, technical symbols (⌫ ⏎), control pictures (␣) and geometric shapes.
RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x250, 0x2AF), (0x2B0, 0x36F), (0x1E00, 0x1EFF),
          (0x2000, 0x206F), (0x2190, 0x21FF), (0x2300, 0x23FF), (0x2400, 0x243F),
          (0x25A0, 0x25FF)]


def make_face(source, style, out_path):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for first, last in RANGES for c in range(first, last + 1)])
    subsetter.subset(font)
    rename(font, FAMILY, style)
    partial = out_path + ".part"
    font.save(partial)
    os.replace(partial, out_path)


def license_text(regular_path, copyright_path):
    names = TTFont(regular_path, lazy=True)["name"]
    lines = [
        f"{FAMILY} is a subset of {SOURCE_FAMILY} (DejaVu fonts, https://dejavu-fonts.github.io/),",
        "renamed and otherwise unchanged.",
        "",
        names.getDebugName(0) or "",
    ]
    if copyright_path and os.path.exists(copyright_path):
        text = pathlib.Path(copyright_path).read_text(encoding="utf-8").split("\nFiles: debian/")[0]
        lines += ["", text.strip()]
    return "\n".join(lines).rstrip() + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--regular", required=True)
    parser.add_argument("--bold", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--license", help="the font package's Debian copyright file")
    args = parser.parse_args()

    key = hashlib.sha256()
    here = pathlib.Path(__file__).parent
    for script in (pathlib.Path(__file__), here / "font_names.py"):
        key.update(script.read_bytes())
    for path in (args.regular, args.bold):
        stat = os.stat(path)
        key.update(f"{os.path.realpath(path)}:{stat.st_size}:{int(stat.st_mtime)}".encode())
    digest = key.hexdigest()

    out = pathlib.Path(args.out)
    outputs = {"TypeloomMono-Regular.ttf": (args.regular, "Regular"),
               "TypeloomMono-Bold.ttf": (args.bold, "Bold")}
    stamp = pathlib.Path(args.stamp)
    current = stamp.exists() and stamp.read_text().strip() == digest
    if not (current and all((out / name).exists() for name in outputs)):
        out.mkdir(parents=True, exist_ok=True)
        for name, (source, style) in outputs.items():
            make_face(source, style, str(out / name))
            print(f"made {out / name}")
        (out / "LICENSE-mono.txt").write_text(license_text(args.regular, args.license),
                                              encoding="utf-8")
    stamp.write_text(digest + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
