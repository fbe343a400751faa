"""Plain-text, Markdown and subtitle files: decoded with their byte-order mark,
cut into chunks of which only some are scanned, and written back byte for byte
wherever nothing was replaced.
"""

from __future__ import annotations

import dataclasses
import re
from collections import Counter
from collections.abc import Iterable, Mapping
from dataclasses import dataclass, field
from typing import BinaryIO

from zara_deroru.findings import PLACEHOLDER_PATTERN, Detection
from zara_deroru.problems import UnsupportedEncoding
from zara_deroru.redaction import TextUnit, apply_edits

_UTF16_MARKS = {b"\xff\xfe": "utf-16-le", b"\xfe\xff": "utf-16-be"}
_UTF8_MARK = b"\xef\xbb\xbf"

# Some 1,600 pages of 3,000 characters. The language pipeline needs about a hundred
# bytes of memory per character, so much more text would exhaust a typical computer.
MAX_CHARACTERS = 5_000_000
# No character takes more than four bytes, so a larger file holds too much text for
# certain (the byte-order marks aside) and is refused unread.
MAX_TEXT_BYTES = 4 * MAX_CHARACTERS + len(_UTF8_MARK) + 2

# Markdown syntax that the detector must not see and that is never changed.
# Code, link labels and link destinations stay visible on purpose: names and
# addresses in them are personal details like any other.
MARKDOWN_PROTECTED = (
    # Fence line with its info string; the code between fences stays visible.
    r"^[ \t]{0,3}(?:`{3,}|~{3,})[^\r\n]*",
    # Heading, block quote, bullet and numbered-item markers with their trailing space.
    r"^[ \t]{0,3}(?:#{1,6}\s+|(?:>\s*)+|[-+*]\s+|\d+[.)]\s+)",
    # Thematic break.
    r"^[ \t]*(?:[-*_][ \t]*){3,}$",
    # Inline syntax; underscores inside a word (snake_case) are text, not emphasis. Every
    # alternative starts with one of the characters of the lookahead, which lets the
    # search skip the text between them instead of trying each alternative everywhere.
    r"(?=[!\[\]()`*_~|])(?:!?\[|\]\(|\](?=\[)|\[|\]|[()]|`+|\*+|(?<!\w)_+|_+(?!\w)|~~|(?<=\n)\|)",
    # The backslash of an escape; the escaped character is hidden only by the rules above.
    r"\\(?=[!\"#$%&'()*+,\-./:;<=>?@\[\]\\^_`{|}~])",
)

# Seams that must separate words, so that a link label and its destination
# never run together into one name for the detector.
MARKDOWN_BOUNDARIES = (r"\]\(|\](?=\[)|(?<=\()mailto:",)

_BLOCK_SEPARATOR = re.compile(r"((?:\r?\n){2,})")

TIMING = re.compile(
    r"^(?:\d{2,}:)?\d{2}:\d{2}[.,]\d{3}\s+-->\s+(?:\d{2,}:)?\d{2}:\d{2}[.,]\d{3}"
    r"(?:[ \t]+[^\r\n]*)?[\r\n]*$"
)

# Formatting tags (voice tags with their speaker included) and override codes.
CUE_PROTECTED = (r"<[^>]*>", r"\{\\[^}]*\}")

# A voice tag, <v Name> or <v.class Name>: its annotation names the speaker.
VOICE_TAG = re.compile(r"<v(?:\.[^\s.>]+)*\s+(?P<name>[^>]*)>")

# Blocks of style sheets and region settings, which hold no text of the document.
_VTT_SETTINGS = ("STYLE", "REGION")
# Blocks of text that no player shows: the file's header and the authors' notes.
_VTT_COMMENTS = re.compile(r"^(?:WEBVTT|NOTE(?=[ \t\r\n]|$))")

VTT_SETTINGS_WARNING = (
    "VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing."
)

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
VTT_HEADER_ERROR = "VTT input must start with WEBVTT."
CUE_ERROR = "Invalid subtitle cue: expected an identifier and timestamp line."


class DocumentTooLarge(ValueError):
    """A document beyond the limits within which a run stays in reasonable memory."""


class SubtitleError(ValueError):
    """A subtitle document that does not have the structure of its format."""


@dataclass(frozen=True)
class TextFile:
    """A decoded document cut into chunks; editable[i] is the chunk that unit i edits.

    Several units may edit one chunk at disjoint positions, as the speaker of a voice
    tag and the cue text around it do. known maps a unit to the findings that hold
    whatever the detector says: a voice tag's annotation is a person by definition.
    """

    chunks: list[str]
    units: list[TextUnit]
    editable: list[int]
    encoding: str
    warnings: list[str]
    bom: bytes = b""
    known: dict[int, list[Detection]] = field(default_factory=dict)

    @property
    def empty(self) -> bool:
        return not any(unit.text.strip() for unit in self.units)

    def write(self, edits: Iterable[Mapping[int, str]], stream: BinaryIO) -> None:
        # Edits may come one unit at a time while detection still runs, so each chunk
        # is edited as soon as the maps of all its units are there.
        units_of_chunk = Counter(self.editable)
        maps: dict[int, list[Mapping[int, str]]] = {}
        chunks = list(self.chunks)
        for index, unit_edits in zip(self.editable, edits, strict=True):
            chunk_maps = maps.setdefault(index, [])
            chunk_maps.append(unit_edits)
            if len(chunk_maps) < units_of_chunk[index]:
                continue
            del maps[index]
            # Only a chunk of several units needs its edits merged, index by index; the
            # edits of a single unit stay runs, which a long text needs.
            chunk_edits = chunk_maps[0] if len(chunk_maps) == 1 else {k: v for edits_map in chunk_maps for k, v in edits_map.items()}
            chunks[index] = apply_edits(chunks[index], chunk_edits)
        # One write, so that a failing encode leaves the stream untouched.
        stream.write(self.bom + "".join(chunks).encode(self.encoding))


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
        prepared = _subtitle(text, suffix, encoding, bom)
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


def _protect_matches(source: str, patterns: Iterable[str]) -> set[int]:
    positions: set[int] = set()
    for pattern in patterns:
        for match in re.finditer(pattern, source, re.MULTILINE):
            positions.update(range(match.start(), match.end()))
    return positions


def markdown_unit(source: str) -> TextUnit:
    protected = _protect_matches(source, MARKDOWN_PROTECTED)
    boundaries = _protect_matches(source, MARKDOWN_BOUNDARIES)
    # An existing placeholder must reach the detector whole, or its brackets
    # would vanish and the detector could not recognise and spare it.
    for match in PLACEHOLDER_PATTERN.finditer(source):
        protected.difference_update(range(match.start(), match.end()))
    return TextUnit.project(source, protected, boundaries)




def _subtitle(source: str, suffix: str, encoding: str, bom: bytes = b"") -> TextFile:
    pieces = _BLOCK_SEPARATOR.split(source)
    if suffix == ".vtt" and not source.startswith("WEBVTT"):
        raise SubtitleError(VTT_HEADER_ERROR)
    chunks: list[str] = []
    units: list[TextUnit] = []
    editable: list[int] = []
    warnings: list[str] = []
    known: dict[int, list[Detection]] = {}
    for piece in pieces:
        lines = piece.splitlines(keepends=True)
        if not piece.strip():
            chunks.append(piece)
            continue
        if suffix == ".vtt" and lines[0].strip() in _VTT_SETTINGS:
            chunks.append(piece)
            warnings.append(VTT_SETTINGS_WARNING)
            continue
        keyword = _VTT_COMMENTS.match(piece) if suffix == ".vtt" else None
        if keyword:
            editable.append(len(chunks))
            chunks.append(piece)
            units.append(TextUnit.project(piece, set(range(keyword.end()))))
            continue
        timing = next((i for i, line in enumerate(lines[:2]) if TIMING.match(line)), None)
        if timing is None:
            raise SubtitleError(CUE_ERROR)
        chunks.append("".join(lines[: timing + 1]))
        cue = "".join(lines[timing + 1 :])
        for match in VOICE_TAG.finditer(cue):
            start, end = match.span("name")
            speaker = TextUnit.project(cue, set(range(start)) | set(range(end, len(cue))))
            names = _speaker_names(speaker.text)
            if names:
                known[len(units)] = names
                editable.append(len(chunks))
                units.append(speaker)
        editable.append(len(chunks))
        chunks.append(cue)
        units.append(TextUnit.project(cue, _protect_matches(cue, CUE_PROTECTED)))
    return TextFile(chunks, units, editable, encoding, sorted(set(warnings)), bom, known)


def _speaker_names(annotation: str) -> list[Detection]:
    """The parts of a voice annotation outside the placeholders it holds, as persons."""
    names = []
    bounds = [0, *(i for match in PLACEHOLDER_PATTERN.finditer(annotation) for i in match.span()), len(annotation)]
    for start, end in zip(bounds[::2], bounds[1::2]):
        part = annotation[start:end]
        name = part.strip()
        if name:
            first = start + len(part) - len(part.lstrip())
            names.append(Detection(first, first + len(name), "PERSON", name))
    return names
