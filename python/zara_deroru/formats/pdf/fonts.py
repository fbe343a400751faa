"""What a PDF font tells about the strings shown in it: their character codes, the
text of each code and each code's advance."""

from __future__ import annotations

from dataclasses import dataclass
from typing import Optional

import pikepdf

from zara_deroru.formats.pdf import cmaps, glyph_names, standard_fonts
from zara_deroru.formats.pdf.streams import Budget, read

# The encodings a simple font may name, as Python codecs; any other, and a font that
# names none, has the standard encoding.
_ENCODINGS = {"/WinAnsiEncoding": "cp1252", "/MacRomanEncoding": "mac_roman"}
_SYMBOLIC = 1 << 2
# The face whose widths stand in for a font that gives none and is no standard font.
_STAND_IN = "Helvetica"


@dataclass(frozen=True)
class Code:
    """One character code of a shown string: its bytes, its text (None when the font
    maps it to no text), its advance at size 1 in text space and whether word spacing
    applies to it (the single byte 32)."""

    data: bytes
    text: Optional[str]
    width: float
    word_space: bool


class Font:
    """A font dictionary read once for every string shown in it."""

    def __init__(self, font: pikepdf.Dictionary, budget: Budget) -> None:
        self.subtype = str(font.get("/Subtype", ""))
        self.composite = self.subtype == "/Type0"
        descendant = font.DescendantFonts[0] if self.composite and "/DescendantFonts" in font else font
        descriptor = descendant.get("/FontDescriptor")
        self.ascent, self.descent = _extent(descriptor)
        self._unicode = _code_map(font.get("/ToUnicode"), budget)
        self._cids: Optional[cmaps.CodeMap] = None
        self._texts: dict[int, Optional[str]] = {}
        self._cache: dict[bytes, Code] = {}
        if self.composite:
            self._read_composite(font, descendant, budget)
        else:
            self._read_simple(font, descriptor)

    def _read_composite(self, font, descendant, budget: Budget) -> None:
        encoding = font.get("/Encoding")
        if isinstance(encoding, pikepdf.Stream):
            self._cids = cmaps.parse(read(encoding, budget))
        self._default_width = float(descendant.get("/DW", 1000)) / 1000
        self._cid_widths = _cid_widths(descendant.get("/W"))
        self.mapped = self._unicode is not None

    def _read_simple(self, font, descriptor) -> None:
        base = str(font.get("/BaseFont", ""))
        matrix = font.get("/FontMatrix")
        self._scale = float(matrix[0]) if self.subtype == "/Type3" and matrix is not None else 1 / 1000
        first = int(font.get("/FirstChar", 0))
        widths = font.get("/Widths")
        missing = float(descriptor.get("/MissingWidth", 0)) if descriptor is not None else 0.0
        self._simple_widths = {first + at: float(w) for at, w in enumerate(widths)} if widths is not None else None
        self._missing = missing
        self._standard = None if widths is not None else (standard_fonts.face_of(base) or _STAND_IN)
        encoding = font.get("/Encoding")
        base_encoding = encoding.get("/BaseEncoding") if isinstance(encoding, pikepdf.Dictionary) else encoding
        self._codec = _ENCODINGS.get(str(base_encoding))
        differences = encoding.get("/Differences") if isinstance(encoding, pikepdf.Dictionary) else None
        if differences is not None:
            self._texts = _differences(differences)
        flags = int(descriptor.get("/Flags", 0)) if descriptor is not None else 0
        symbolic = bool(flags & _SYMBOLIC) or self.subtype == "/Type3" or "Symbol" in base or "Dingbats" in base
        # A symbolic font's codes mean what its own program says, unless the document
        # names the glyphs or maps the codes to text.
        self.mapped = self._unicode is not None or not symbolic or differences is not None
        self._guess = not symbolic

    def codes(self, data: bytes) -> list[Code]:
        if self.composite:
            # An embedded map has its own code space, which the text map repeats for a
            # named one; without either, codes take two bytes, as in the identity maps.
            splitter = self._cids if self._cids is not None else self._unicode or cmaps.CodeMap()
            pieces = splitter.split(data, 2)
        else:
            pieces = [data[at:at + 1] for at in range(len(data))]
        return [self._code(piece) for piece in pieces]

    def _code(self, data: bytes) -> Code:
        found = self._cache.get(data)
        if found is None:
            found = self._cache[data] = Code(data, self._text(data), self._width(data), data == b" ")
        return found

    def _text(self, data: bytes) -> Optional[str]:
        if self._unicode is not None:
            text = self._unicode.text(data)
            if text is not None:
                return text
        if self.composite:
            return None
        value = data[0]
        if value in self._texts:
            return self._texts[value]
        if not self._guess:
            return None
        if self._codec is None:
            return standard_fonts.standard_text(value)
        try:
            return data.decode(self._codec)
        except UnicodeDecodeError:
            return None

    def _width(self, data: bytes) -> float:
        if self.composite:
            cid = int.from_bytes(data, "big")
            if self._cids is not None:
                cid = self._cids.cid(data) or 0
            return self._cid_widths.get(cid, self._default_width)
        value = data[0]
        if self._simple_widths is not None:
            return self._simple_widths.get(value, self._missing) * self._scale
        text = self._text(data)
        # A code of no character draws the empty glyph of a standard font.
        return standard_fonts.width(self._standard, text[:1]) * self._scale if text else 0.0


def _code_map(stream, budget: Budget) -> Optional[cmaps.CodeMap]:
    if not isinstance(stream, pikepdf.Stream):
        return None
    found = cmaps.parse(read(stream, budget))
    return found if found.single or found.ranges else None


def _extent(descriptor) -> tuple[float, float]:
    """Ascent and descent at size 1; what most Latin fonts have when the document says nothing."""
    ascent, descent = 0.8, -0.2
    if descriptor is not None:
        ascent = float(descriptor.get("/Ascent", 800)) / 1000 or ascent
        descent = float(descriptor.get("/Descent", -200)) / 1000 or descent
    return max(ascent, 0.5), min(descent, 0.0)


def _cid_widths(array) -> dict[int, float]:
    widths: dict[int, float] = {}
    if array is None:
        return widths
    items = list(array)
    at = 0
    while at + 1 < len(items):
        first = int(items[at])
        following = items[at + 1]
        if isinstance(following, pikepdf.Array):
            for offset, width in enumerate(following):
                widths[first + offset] = float(width) / 1000
            at += 2
        elif at + 2 < len(items):
            last = int(following)
            # A range of one width over many CIDs stays within what a font can hold.
            for cid in range(first, min(last, first + 0xFFFF) + 1):
                widths[cid] = float(items[at + 2]) / 1000
            at += 3
        else:
            break
    return widths


def _differences(array) -> dict[int, Optional[str]]:
    texts: dict[int, Optional[str]] = {}
    code = 0
    for item in array:
        if isinstance(item, pikepdf.Name):
            # A name that says nothing (g12) maps its code to no text.
            texts[code] = glyph_names.text_of(str(item)[1:])
            code += 1
        else:
            code = int(item)
    return texts
