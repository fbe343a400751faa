"""The text of the glyph names that simple fonts' encodings give their codes."""

from __future__ import annotations

import functools
import re
import unicodedata
from typing import Optional

_NAMED = {
    "space": " ", "exclam": "!", "quotedbl": '"', "numbersign": "#", "dollar": "$", "percent": "%",
    "ampersand": "&", "quotesingle": "'", "quoteright": "\u2019", "parenleft": "(", "parenright": ")",
    "asterisk": "*", "plus": "+", "comma": ",", "hyphen": "-", "period": ".", "slash": "/",
    "zero": "0", "one": "1", "two": "2", "three": "3", "four": "4", "five": "5", "six": "6",
    "seven": "7", "eight": "8", "nine": "9", "colon": ":", "semicolon": ";", "less": "<",
    "equal": "=", "greater": ">", "question": "?", "at": "@", "bracketleft": "[", "backslash": "\\",
    "bracketright": "]", "asciicircum": "^", "underscore": "_", "grave": "`", "quoteleft": "\u2018",
    "braceleft": "{", "bar": "|", "braceright": "}", "asciitilde": "~", "endash": "\u2013",
    "emdash": "\u2014", "bullet": "\u2022", "ellipsis": "\u2026", "quotedblleft": "\u201c",
    "quotedblright": "\u201d", "quotesinglbase": "\u201a", "quotedblbase": "\u201e",
    "guillemotleft": "\u00ab", "guillemotright": "\u00bb", "guilsinglleft": "\u2039",
    "guilsinglright": "\u203a", "exclamdown": "\u00a1", "questiondown": "\u00bf", "cent": "\u00a2",
    "sterling": "\u00a3", "yen": "\u00a5", "currency": "\u00a4", "brokenbar": "\u00a6",
    "section": "\u00a7", "dieresis": "\u00a8", "copyright": "\u00a9", "ordfeminine": "\u00aa",
    "logicalnot": "\u00ac", "registered": "\u00ae", "macron": "\u00af", "degree": "\u00b0",
    "plusminus": "\u00b1", "twosuperior": "\u00b2", "threesuperior": "\u00b3", "acute": "\u00b4",
    "mu": "\u00b5", "paragraph": "\u00b6", "periodcentered": "\u00b7", "cedilla": "\u00b8",
    "onesuperior": "\u00b9", "ordmasculine": "\u00ba", "onequarter": "\u00bc", "onehalf": "\u00bd",
    "threequarters": "\u00be", "multiply": "\u00d7", "divide": "\u00f7", "Euro": "\u20ac",
    "trademark": "\u2122", "dagger": "\u2020", "daggerdbl": "\u2021", "perthousand": "\u2030",
    "florin": "\u0192", "circumflex": "\u02c6", "tilde": "\u02dc", "minus": "\u2212",
    "nbspace": "\u00a0", "nonbreakingspace": "\u00a0", "germandbls": "\u00df", "ae": "\u00e6",
    "AE": "\u00c6", "oe": "\u0153", "OE": "\u0152", "oslash": "\u00f8", "Oslash": "\u00d8",
    "eth": "\u00f0", "Eth": "\u00d0", "thorn": "\u00fe", "Thorn": "\u00de", "dotlessi": "\u0131",
    "lslash": "\u0142", "Lslash": "\u0141", "fi": "fi", "fl": "fl", "ff": "ff", "ffi": "ffi",
    "ffl": "ffl", "sfthyphen": "\u00ad", "fraction": "\u2044", "dotaccent": "\u02d9",
    "ring": "\u02da", "ogonek": "\u02db", "caron": "\u02c7", "breve": "\u02d8",
    "hungarumlaut": "\u02dd", "apostrophe": "'", "quoteleftreversed": "\u201b",
}
_ACCENTS = {
    "ACUTE": "acute", "GRAVE": "grave", "CIRCUMFLEX": "circumflex", "DIAERESIS": "dieresis",
    "TILDE": "tilde", "CEDILLA": "cedilla", "RING ABOVE": "ring", "CARON": "caron",
    "OGONEK": "ogonek", "DOT ABOVE": "dotaccent", "BREVE": "breve", "MACRON": "macron",
    "DOUBLE ACUTE": "hungarumlaut", "STROKE": "slash",
}
_LETTER = re.compile(r"LATIN (SMALL|CAPITAL) LETTER ([A-Z]) WITH (.+)")
_UNI = re.compile(r"uni((?:[0-9A-F]{4})+)")
_U = re.compile(r"u([0-9A-F]{4,6})")


@functools.cache
def _accented() -> dict[str, str]:
    names = {}
    for point in range(0xC0, 0x180):
        char = chr(point)
        match = _LETTER.fullmatch(unicodedata.name(char, ""))
        if match and match.group(3) in _ACCENTS:
            case, letter, accent = match.groups()
            base = letter.lower() if case == "SMALL" else letter
            names[base + _ACCENTS[accent]] = char
    return names


def text_of(name: str) -> Optional[str]:
    """The text of a glyph name: a letter, a known name, uniXXXX or uXXXX, ligature
    parts joined by underscores; None for a name that says nothing (g12, cid34)."""
    name = name.split(".", 1)[0]
    if "_" in name:
        parts = [text_of(part) for part in name.split("_")]
        return "".join(parts) if all(parts) else None
    if len(name) == 1 and name.isascii() and name.isalpha():
        return name
    known = _NAMED.get(name) or _accented().get(name)
    if known:
        return known
    match = _UNI.fullmatch(name)
    if match:
        digits = match.group(1)
        return "".join(chr(int(digits[at:at + 4], 16)) for at in range(0, len(digits), 4))
    match = _U.fullmatch(name)
    if match and int(match.group(1), 16) <= 0x10FFFF:
        return chr(int(match.group(1), 16))
    return None
