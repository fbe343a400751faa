"""Plain-text files and their encodings: decoded with their byte-order mark or in a
legacy encoding, within the size limits, and handed to the Markdown or subtitle reading
their suffix asks for."""

from __future__ import annotations

import dataclasses
import re

from zara_deroru.formats.markdown import markdown_unit
from zara_deroru.formats.subtitles import subtitle
from zara_deroru.formats.text_file import TextFile
from zara_deroru.problems import UnsupportedEncoding
from zara_deroru.redaction import TextUnit

_UTF16_MARKS = {b"\xff\xfe": "utf-16-le", b"\xfe\xff": "utf-16-be"}
_UTF8_MARK = b"\xef\xbb\xbf"

# Some 1,600 pages of 3,000 characters. The language pipeline needs about a hundred
# bytes of memory per character, so much more text would exhaust a typical computer.
MAX_CHARACTERS = 5_000_000
# No character takes more than four bytes, so a larger file holds too much text for
# certain (the byte-order marks aside) and is refused unread.
MAX_TEXT_BYTES = 4 * MAX_CHARACTERS + len(_UTF8_MARK) + 2

# Text files from before UTF-8, tried in this order when a file is no UTF-8 and has no
# byte-order mark: Windows-1252 leaves five bytes undefined, ISO-8859-1 none.
LEGACY_ENCODINGS = (
    ("cp1252", "Read as Western European (Windows-1252) text."),
    ("latin-1", "Read as Western European (ISO-8859-1) text."),
)
# Control characters that no text file holds (tab, line ends, form feeds and the old
# end-of-file mark aside): where a legacy reading gives them, the file is UTF-16
# without its mark, some other encoding, or no text at all.
_NOT_TEXT = re.compile(r"[\x00-\x08\x0e-\x19\x1b-\x1f]")


class DocumentTooLarge(ValueError):
    """A document beyond the limits within which a run stays in reasonable memory."""


def prepare_text(data: bytes, suffix: str) -> TextFile:
    bom = b""
    encoding = "utf-8"
    if data[:2] in _UTF16_MARKS:
        bom, data = data[:2], data[2:]
        encoding = _UTF16_MARKS[bom]
    if data.startswith(_UTF8_MARK):
        encoding = "utf-8-sig"
    text, encoding, notes = _decode(data, encoding, marked=bool(bom) or encoding == "utf-8-sig")
    if len(text) > MAX_CHARACTERS:
        raise DocumentTooLarge(f"more than {MAX_CHARACTERS} characters")
    if suffix in (".srt", ".vtt"):
        prepared = subtitle(text, suffix, encoding, bom)
        return dataclasses.replace(prepared, warnings=sorted(prepared.warnings + notes))
    unit = markdown_unit(text) if suffix == ".md" else TextUnit.project(text)
    return TextFile([text], [unit], [0], encoding, notes, bom)


def _decode(data: bytes, encoding: str, marked: bool) -> tuple[str, str, list[str]]:
    """The text, the encoding it is written back in and the note that says how it was read.

    Strict decoding and no newline translation: whatever is not replaced must be
    written back exactly as it was read, and each legacy encoding gives back the
    bytes it read.
    """
    try:
        return data.decode(encoding), encoding, []
    except UnicodeDecodeError:
        if marked:
            raise UnsupportedEncoding("not the encoding its byte-order mark names") from None
    for legacy, note in LEGACY_ENCODINGS:
        try:
            text = data.decode(legacy)
        except UnicodeDecodeError:
            continue
        if _NOT_TEXT.search(text):
            break
        return text, legacy, [note]
    raise UnsupportedEncoding("no known text encoding")
