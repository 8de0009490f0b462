#!/usr/bin/python3
"""Makes the interface faces from the system's Noto Sans CJK SC at build time.

The full CJK face holds some 65,000 glyphs in a 20 MB collection. Opening it costs the
program tens of milliseconds, a few megabytes of FreeType's tables, and every glyph the
first screen draws maps its own stretch of the file. The interface needs a few thousand
glyphs, so the build cuts two faces from each weight, with the same outlines and metrics:

  Typeloom Sans        every character in the program's own texts (the sources below
                       app/ and host/), Latin, punctuation and symbols: what every screen
                       draws, packed together in a few hundred kilobytes;
  Typeloom Sans Extra  the remaining characters of the content (lessons, poems, game word
                       lists) and the 3,755 common characters of GB 2312 level 1, for
                       titles a learner types.

The interface font stack names both before the full face, which still serves any other
character. Output is written only when the characters or the inputs changed, so editing a
source costs a scan, not a new subset; the stamp file is touched on every run.

usage: make_interface_fonts.py --regular TTC --bold TTC --sources DIR... --content JSON...
                               --out DIR --stamp FILE [--license COPYRIGHT]
"""

import argparse
import hashlib
import os
import pathlib
import sys
from concurrent.futures import ProcessPoolExecutor

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

from font_names import rename

SOURCE_FAMILY = "Noto Sans CJK SC"
FAMILY = "Typeloom Sans"
EXTRA_FAMILY = "Typeloom Sans Extra"

# Latin with the pinyin tone letters, spacing tone marks, general punctuation, arrows,
# geometric shapes, CJK punctuation and the full-width forms.
INTERFACE_RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2C0, 0x2DF), (0x2000, 0x206F),
                    (0x2190, 0x21FF), (0x25A0, 0x25FF), (0x3000, 0x303F), (0xFF00, 0xFFEF)]
SOURCE_SUFFIXES = {".cpp", ".h"}


def gb2312_level1():
    chars = set()
    for high in range(0xB0, 0xD8):
        for low in range(0xA1, 0xFF):
            try:
                chars.add(bytes([high, low]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the last row ends early
    return chars


def characters_of(paths):
    chars = set()
    for path in paths:
        chars.update(pathlib.Path(path).read_text(encoding="utf-8"))
    return {c for c in chars if ord(c) >= 0x20}


def source_files(folders):
    files = []
    for folder in folders:
        files += [p for p in pathlib.Path(folder).rglob("*") if p.suffix in SOURCE_SUFFIXES]
    return sorted(files)


def face_index(collection_path):
    collection = TTCollection(collection_path, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == SOURCE_FAMILY:
            return index
    raise SystemExit(f"{collection_path}: no face named {SOURCE_FAMILY}")


def make_face(job):
    collection_path, index, chars, family, style, out_path = job
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(collection_path, fontNumber=index, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename(font, family, style)
    partial = out_path + ".part"
    font.save(partial)
    os.replace(partial, out_path)
    return out_path


def open_font_license(copyright_path):
    """The OFL's full text, from the license stanza of a Debian copyright file."""
    lines = pathlib.Path(copyright_path).read_text(encoding="utf-8").splitlines()
    for start, line in enumerate(lines):
        if line.strip() == "License: SIL-1.1" and start + 1 < len(lines) \
                and lines[start + 1].startswith(" "):
            body = []
            for text in lines[start + 1:]:
                if not text.startswith(" "):
                    break
                body.append("" if text.strip() == "." else text[1:])
            return "\n".join(body)
    return ""


def license_text(regular_path, index, copyright_path):
    font = TTFont(regular_path, fontNumber=index, lazy=True)
    names = font["name"]
    lines = [
        f"{FAMILY} and {EXTRA_FAMILY} are subsets of {SOURCE_FAMILY}",
        "(Noto CJK, https://github.com/notofonts/noto-cjk), renamed and otherwise unchanged.",
        "",
        names.getDebugName(0) or "",
        "",
        names.getDebugName(13) or "",
        names.getDebugName(14) or "",
    ]
    if copyright_path and os.path.exists(copyright_path):
        lines += ["", open_font_license(copyright_path)]
    return "\n".join(lines).rstrip() + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--regular", required=True)
    parser.add_argument("--bold", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--content", nargs="+", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--license", help="the font package's Debian copyright file")
    args = parser.parse_args()

    interface = characters_of(source_files(args.sources))
    for first, last in INTERFACE_RANGES:
        interface.update(chr(c) for c in range(first, last + 1))
    extra = (characters_of(args.content) | gb2312_level1()) - interface

    key = hashlib.sha256()
    here = pathlib.Path(__file__).parent
    for script in (pathlib.Path(__file__), here / "font_names.py"):
        key.update(script.read_bytes())
    for text in (interface, extra):
        key.update("".join(sorted(text)).encode("utf-8") + b"\0")
    for path in (args.regular, args.bold):
        stat = os.stat(path)
        key.update(f"{os.path.realpath(path)}:{stat.st_size}:{int(stat.st_mtime)}".encode())
    digest = key.hexdigest()

    out = pathlib.Path(args.out)
    outputs = {
        "TypeloomSans-Regular.otf": (args.regular, interface, FAMILY, "Regular"),
        "TypeloomSans-Bold.otf": (args.bold, interface, FAMILY, "Bold"),
        "TypeloomSansExtra-Regular.otf": (args.regular, extra, EXTRA_FAMILY, "Regular"),
        "TypeloomSansExtra-Bold.otf": (args.bold, extra, EXTRA_FAMILY, "Bold"),
    }
    stamp = pathlib.Path(args.stamp)
    current = stamp.exists() and stamp.read_text().strip() == digest
    if not (current and all((out / name).exists() for name in outputs)):
        out.mkdir(parents=True, exist_ok=True)
        indexes = {path: face_index(path) for path in (args.regular, args.bold)}
        jobs = [(path, indexes[path], chars, family, style, str(out / name))
                for name, (path, chars, family, style) in outputs.items()]
        with ProcessPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 1)) as pool:
            for made in pool.map(make_face, jobs):
                print(f"made {made}")
        (out / "LICENSE-fonts.txt").write_text(license_text(args.regular, indexes[args.regular], args.license), encoding="utf-8")
    stamp.write_text(digest + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
