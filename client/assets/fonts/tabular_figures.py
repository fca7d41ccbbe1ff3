#!/usr/bin/env python3
"""Builds a figures-only companion family whose digits all have one advance width.

Counters and readings drawn in the Arabic-script families change width as their digits change,
because those families draw proportional figures and Qt 6.4 offers no way to switch the OpenType
`tnum` feature on. The companion holds only the digits, with the font's own `tnum` forms where it
has them and otherwise each digit centred in the widest digit's advance; the client substitutes the
full family for every other character, so letters still come from one font and join.

Usage: tabular_figures.py <merged dir> <package>=<family>:<weights> ...
Writes <package>-figures-<weight>.ttf next to the merged <package>-<weight>.ttf, family "<family> Figures".
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from merge_font_subsets import rename

# Western digits, and the Arabic-Indic with the Extended Arabic-Indic (Persian, Urdu) ones, which
# share glyphs in some fonts: each set gets one advance of its own.
DIGIT_SETS = [list(range(0x30, 0x3A)), list(range(0x660, 0x66A)) + list(range(0x6F0, 0x6FA))]


def tnum_mapping(font: TTFont) -> dict:
    if "GSUB" not in font:
        return {}
    gsub = font["GSUB"].table
    mapping = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 7:  # extension: the real subtable sits inside
                    table = table.ExtSubTable
                if hasattr(table, "mapping"):
                    mapping.update(table.mapping)
    return mapping


def centre_in(font: TTFont, glyph_name: str, advance: int) -> None:
    width, _ = font["hmtx"][glyph_name]
    shift = (advance - width) // 2
    glyph = font["glyf"][glyph_name]
    if glyph.isComposite():
        for component in glyph.components:
            component.x += shift
    elif glyph.numberOfContours > 0:
        glyph.coordinates.translate((shift, 0))
    glyph.recalcBounds(font["glyf"])
    font["hmtx"][glyph_name] = (advance, getattr(glyph, "xMin", 0))


def make_figures(font: TTFont) -> list:
    tabular = tnum_mapping(font)
    cmap_tables = [t for t in font["cmap"].tables if t.isUnicode()]
    best = font.getBestCmap()
    kept = []
    for digits in DIGIT_SETS:
        present = [c for c in digits if c in best]
        if not present:
            continue
        glyphs = {c: tabular.get(best[c], best[c]) for c in present}
        for table in cmap_tables:
            for c, name in glyphs.items():
                if c in table.cmap:
                    table.cmap[c] = name
        advance = max(font["hmtx"][name][0] for name in glyphs.values())
        for name in set(glyphs.values()):
            if font["hmtx"][name][0] != advance:
                centre_in(font, name, advance)
        kept += present
    return kept


def main() -> int:
    directory = pathlib.Path(sys.argv[1])
    for request in sys.argv[2:]:
        package, rest = request.split("=", 1)
        family, weights = rest.rsplit(":", 1)
        for weight in (int(w) for w in weights.split(",")):
            font = TTFont(str(directory / f"{package}-{weight}.ttf"))
            digits = make_figures(font)
            options = subset.Options()
            options.layout_features = []
            options.name_IDs = ["*"]
            options.notdef_outline = True
            subsetter = subset.Subsetter(options)
            subsetter.populate(unicodes=digits)
            subsetter.subset(font)
            rename(font, f"{family} Figures", weight)
            target = directory / f"{package}-figures-{weight}.ttf"
            font.save(str(target))
            print(f"tabular_figures: {target.name}: {len(digits)} digits of {family} {weight}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
