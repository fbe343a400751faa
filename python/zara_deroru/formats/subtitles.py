"""SubRip and WebVTT subtitles: cues, their timing lines, tags and speakers."""

from __future__ import annotations

import re

from zara_deroru.findings import PLACEHOLDER_PATTERN, Detection
from zara_deroru.formats.text_file import TextFile, protect_matches
from zara_deroru.problems import DocumentProblem
from zara_deroru.redaction import TextUnit

_BLOCK_SEPARATOR = re.compile(r"((?:\r?\n){2,})")

TIMING = re.compile(
    r"^(?:\d{2,}:)?\d{2}:\d{2}[.,]\d{3}\s+-->\s+(?:\d{2,}:)?\d{2}:\d{2}[.,]\d{3}"
    r"(?:[ \t]+[^\r\n]*)?[\r\n]*$"
)

# Markup of a cue: only well-formed tags on one line, with the names that SubRip and WebVTT
# players know, and override codes; a "<" or "{" that opens none of them is text and scanned
# like the rest, so that "I <3 you" or "3 < 5" hides nothing up to a later ">".
_CLASSES = r"(?:\.[^\s.<>]+)*"
CUE_PROTECTED = (
    rf"(?i:</?(?:[biuc]|v|lang|ruby|rt){_CLASSES}>"
    rf"|</font>"
    rf"|<(?:v|lang){_CLASSES}[ \t][^<>\r\n]*>"
    rf"|<font[ \t][^<>\r\n]*>"
    rf"|<(?:\d{{2,}}:)?\d{{2}}:\d{{2}}\.\d{{3}}>)",
    r"\{\\[^{}\r\n]*\}",
)

# A voice tag, <v Name> or <v.class Name>: its annotation names the speaker.
VOICE_TAG = re.compile(rf"(?i:<v{_CLASSES}[ \t]+(?P<name>[^<>\r\n]*)>)")

# Blocks of style sheets and region settings, which hold no text of the document.
_VTT_SETTINGS = ("STYLE", "REGION")
# Blocks of text that no player shows: the file's header and the authors' notes.
_VTT_COMMENTS = re.compile(r"^(?:WEBVTT|NOTE(?=[ \t\r\n]|$))")

VTT_SETTINGS_WARNING = (
    "VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing."
)
VTT_HEADER_ERROR = "VTT input must start with WEBVTT."
CUE_ERROR = "Invalid subtitle cue: expected an identifier and timestamp line."


class SubtitleError(DocumentProblem):
    """A subtitle document that does not have the structure of its format; its sentence
    says which part is wrong."""

    def __init__(self, sentence: str):
        super().__init__(sentence)
        self.sentence = sentence


def subtitle(source: str, suffix: str, encoding: str, bom: bytes = b"") -> TextFile:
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
        units.append(TextUnit.project(cue, protect_matches(cue, CUE_PROTECTED)))
    return TextFile(chunks, units, editable, encoding, sorted(set(warnings)), bom, known, speech=True)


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
