#!/usr/bin/env python3
"""Builds one TrueType file per family and weight from the @fontsource packages.

The packages split each weight into script subsets (latin, latin-ext, arabic, ...). The font
database keeps one file per family and style, so registering the subsets side by side would
leave only the last one; merging them gives each weight its full coverage. The .woff files are
read (zlib), so no Brotli module is needed.

The packages also name each weight as a family of its own ("IBM Plex Sans Medium"); the merged
files carry the one family name and the weight's style name, so that every weight registers
under the family the interface asks for.

Usage: merge_font_subsets.py <node_modules/@fontsource> <output dir> <package>=<family>:<weights> ...
"""
import pathlib
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont


def subset_files(package_dir: pathlib.Path, package: str, weight: int) -> list:
    files = list((package_dir / "files").glob(f"{package}-*-{weight}-normal.woff"))
    # Script subsets first, so that their shaping tables and the glyphs they share with the Latin
    # subsets come from them.
    return sorted(files, key=lambda p: (p.name[len(package) + 1:].startswith("latin"), p.name))


STYLE_NAMES = {100: "Thin", 200: "ExtraLight", 300: "Light", 400: "Regular", 500: "Medium",
               600: "SemiBold", 700: "Bold", 800: "ExtraBold", 900: "Black"}


def rename(font: TTFont, family: str, weight: int) -> None:
    style = STYLE_NAMES[weight]
    names = font["name"]
    for name_id in (1, 2, 4, 6, 16, 17):
        names.removeNames(nameID=name_id)
    postscript = family.replace(" ", "") + "-" + style
    for name_id, value in ((1, family), (2, style), (4, f"{family} {style}"), (6, postscript), (16, family),
                           (17, style)):
        names.setName(value, name_id, 3, 1, 0x409)
    font["OS/2"].usWeightClass = weight


def main() -> int:
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for request in sys.argv[3:]:
        package, rest = request.split("=", 1)
        family, weights = rest.rsplit(":", 1)
        for weight in (int(w) for w in weights.split(",")):
            files = subset_files(source / package, package, weight)
            if not files:
                print(f"merge_font_subsets: {package} has no files for weight {weight}", file=sys.stderr)
                return 1
            merged = Merger().merge([str(f) for f in files])
            merged.flavor = None
            rename(merged, family, weight)
            target = output / f"{package}-{weight}.ttf"
            merged.save(str(target))
            print(f"merge_font_subsets: {target.name}: {family} {weight} from {len(files)} subsets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
