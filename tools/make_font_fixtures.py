#!/usr/bin/env python3
"""Writes the font reader's fuzz seeds, fuzz/corpus/font/dejavu_sans_latin.ttf (DejaVu Sans cut
down to printable ASCII and a few accented letters, so that each fuzz run reads a small file) and
dejavu_sans_latin_cff.otf (the same glyphs as an OpenType font of CFF outlines, FreeType's other
outline reader), and fuzz/regressions/font/: damaged copies of the first that the reader must
refuse, each with its own fault.
Needs python3-fonttools (run it with the system's /usr/bin/python3); reads the system's DejaVu Sans (fonts-dejavu-core)."""
import io
import pathlib
import struct

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CHARACTERS = "".join(chr(c) for c in range(32, 127)) + "äöüßéèàç"


def seed_font():
    font = TTFont(SOURCE, recalcTimestamp=False)
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [1, 2]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def cff_font(data):
    """The glyphs of the TrueType seed redrawn as CFF charstrings in an OpenType font."""
    source = TTFont(io.BytesIO(data), recalcTimestamp=False)
    glyphs = source.getGlyphSet()
    order = source.getGlyphOrder()
    metrics = source["hmtx"].metrics
    charstrings = {}
    for name in order:
        pen = T2CharStringPen(metrics[name][0], glyphs)
        glyphs[name].draw(pen)
        charstrings[name] = pen.getCharString()
    hhea = source["hhea"]
    builder = FontBuilder(source["head"].unitsPerEm, isTTF=False)
    builder.updateHead(created=source["head"].created, modified=source["head"].modified)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(source.getBestCmap())
    builder.setupCFF("DejaVuSansLatin", {"FullName": "DejaVu Sans Latin"}, charstrings, {})
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent)
    builder.setupNameTable({"familyName": "DejaVu Sans Latin", "styleName": "Book"})
    builder.setupOS2(sTypoAscender=hhea.ascent, sTypoDescender=hhea.descent, usWinAscent=hhea.ascent,
                     usWinDescent=-hhea.descent)
    builder.setupPost()
    out = io.BytesIO()
    builder.save(out)
    return out.getvalue()


def tables(data):
    """The table directory: tag -> (offset of its entry, table offset, table length)."""
    count = struct.unpack_from(">H", data, 4)[0]
    found = {}
    for i in range(count):
        entry = 12 + 16 * i
        tag, _, offset, length = struct.unpack_from(">4sIII", data, entry)
        found[tag.decode()] = (entry, offset, length)
    return found


def patched(data, table, at, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, tables(data)[table][1] + at, value)
    return bytes(out)


def damaged(data):
    glyf_entry, glyf_offset, glyf_length = tables(data)["glyf"]
    far = bytearray(data)
    struct.pack_into(">I", far, glyf_entry + 8, 0xFFFFFF00)
    many_tables = bytearray(data)
    struct.pack_into(">H", many_tables, 4, 4000)
    return {
        "truncated_in_glyphs.ttf": data[: glyf_offset + glyf_length // 2],
        "truncated_in_directory.ttf": data[:40],
        "table_offset_past_end.ttf": bytes(far),
        "more_tables_than_bytes.ttf": bytes(many_tables),
        "zero_glyphs.ttf": patched(data, "maxp", 4, ">H", 0),
        "glyph_count_past_locations.ttf": patched(data, "maxp", 4, ">H", 65535),
        # A line one unit tall: FreeType refuses the size it would take.
        "line_one_unit_tall.ttf": patched(patched(data, "hhea", 4, ">h", 1), "hhea", 6, ">h", 0),
        # A line fifty units tall: a size FreeType takes, at which a glyph spans some thousand
        # pixels, more than the whole atlas.
        "line_fifty_units_tall.ttf": patched(patched(data, "hhea", 4, ">h", 50), "hhea", 6, ">h", 0),
        "png_named_ttf.ttf": b"\x89PNG\r\n\x1a\n" + bytes(64),
    }


if __name__ == "__main__":
    root = pathlib.Path(__file__).resolve().parent.parent / "fuzz"
    seed = seed_font()
    (root / "corpus" / "font").mkdir(parents=True, exist_ok=True)
    (root / "corpus" / "font" / "dejavu_sans_latin.ttf").write_bytes(seed)
    (root / "corpus" / "font" / "dejavu_sans_latin_cff.otf").write_bytes(cff_font(seed))
    (root / "regressions" / "font").mkdir(parents=True, exist_ok=True)
    for name, data in damaged(seed).items():
        (root / "regressions" / "font" / name).write_bytes(data)
        print(root / "regressions" / "font" / name)
