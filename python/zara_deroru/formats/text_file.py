"""A text document cut into chunks, of which only some are scanned, and written back
byte for byte wherever nothing was replaced."""

from __future__ import annotations

import re
from collections import Counter
from collections.abc import Iterable, Mapping
from dataclasses import dataclass, field
from typing import BinaryIO

from zara_deroru.findings import Detection
from zara_deroru.redaction import TextUnit, apply_edits


@dataclass(frozen=True)
class TextFile:
    """A decoded document cut into chunks; editable[i] is the chunk that unit i edits.

    Several units may edit one chunk at disjoint positions, as the speaker of a voice
    tag and the cue text around it do. known maps a unit to the findings that hold
    whatever the detector says: a voice tag's annotation is a person by definition.
    speech says that every unit is spoken, as subtitle cues are.
    """

    chunks: list[str]
    units: list[TextUnit]
    editable: list[int]
    encoding: str
    warnings: list[str]
    bom: bytes = b""
    known: dict[int, list[Detection]] = field(default_factory=dict)
    speech: bool = False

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


def protect_matches(source: str, patterns: Iterable[str]) -> set[int]:
    positions: set[int] = set()
    for pattern in patterns:
        for match in re.finditer(pattern, source, re.MULTILINE):
            positions.update(range(match.start(), match.end()))
    return positions
