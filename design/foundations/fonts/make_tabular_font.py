#!/usr/bin/python3
"""Writes a copy of an OpenType font whose digits are its tabular figures, under a family name of its own.

Qt 6.4 cannot switch a font feature on, so the views that need digits of equal width use this copy: the cmap
entries of 0-9 point at the glyphs the font's `tnum` feature substitutes, and every family name in the name
and CFF tables becomes FAMILY (the style names stay). Usage: make_tabular_font.py SOURCE.otf FAMILY OUT.otf
"""
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("make_tabular_font.py: fontTools is missing; install Debian's python3-fonttools "
             "(scripts/packages.txt lists it)")

DIGITS = range(0x30, 0x3A)


def single_substitutions(font, feature_tag):
    """Glyph-to-glyph map of every single substitution under `feature_tag`, in lookup order."""
    gsub = font["GSUB"].table
    mapping = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != feature_tag:
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for subtable in lookup.SubTable:
                if lookup.LookupType == 7:  # extension: the real subtable sits inside
                    subtable = subtable.ExtSubTable
                for source, target in getattr(subtable, "mapping", {}).items():
                    mapping.setdefault(source, target)
    return mapping


def point_digits_at_tabular(font):
    tabular = single_substitutions(font, "tnum")
    best = dict(font.getBestCmap())  # a copy: the edits below change the table's own map
    missing = [chr(c) for c in DIGITS if best.get(c) not in tabular]
    if missing:
        sys.exit("make_tabular_font.py: no tabular figure for " + " ".join(missing))
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        for code in DIGITS:
            glyph = table.cmap.get(code)
            if glyph in tabular:
                table.cmap[code] = tabular[glyph]
    # Some weights draw one figure a few units narrower (Inter's 4); all take the widest advance, so the
    # figures are equal in every weight. The outline stays put: a few thousandths of an em.
    metrics = font["hmtx"].metrics
    figures = [tabular[best[c]] for c in DIGITS]
    advance = max(metrics[glyph][0] for glyph in figures)
    for glyph in figures:
        metrics[glyph] = (advance, metrics[glyph][1])


def rename(font, old_family, family):
    names = font["name"]
    postscript_old = old_family.replace(" ", "")
    postscript_new = family.replace(" ", "")
    for record in names.names:
        text = record.toUnicode()
        if record.nameID in (1, 4, 16, 21):
            record.string = text.replace(old_family, family, 1)
        elif record.nameID in (3, 6, 20):
            record.string = text.replace(postscript_old, postscript_new, 1)
    if "CFF " in font:
        cff = font["CFF "].cff
        top = cff[cff.fontNames[0]]
        top.FamilyName = top.FamilyName.replace(old_family, family, 1)
        top.FullName = top.FullName.replace(old_family, family, 1)
        cff.fontNames = [name.replace(postscript_old, postscript_new, 1) for name in cff.fontNames]


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    source, family, output = argv[1:]
    font = TTFont(source)
    old_family = font["name"].getDebugName(16) or font["name"].getDebugName(1)
    point_digits_at_tabular(font)
    rename(font, old_family, family)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
