"""Text units that the detector sees, and the placeholders that replace what it finds.

A unit keeps the document's own text (`source`) next to the text handed to the
detector (`text`), with `offsets` leading every detector position back to a
source index. Edits are keyed by source index, so only what the detector saw
can ever change.
"""

from __future__ import annotations

from collections.abc import Iterable, Mapping, Sequence
from dataclasses import dataclass, field
from decimal import Decimal
from typing import Optional

from zara_deroru.detection import PLACEHOLDER_PATTERN, Detection

_NO_POSITIONS: frozenset[int] = frozenset()


@dataclass
class TextUnit:
    source: str
    text: str
    offsets: list[Optional[int]]

    @classmethod
    def project(
        cls,
        source: str,
        protected: Optional[set[int]] = None,
        boundaries: Optional[set[int]] = None,
    ) -> "TextUnit":
        protected = protected or _NO_POSITIONS
        boundaries = boundaries or _NO_POSITIONS
        chars: list[str] = []
        offsets: list[Optional[int]] = []
        for index, char in enumerate(source):
            # The order of these tests decides what a position that is several
            # things at once becomes: a CR LF pair is always one line break,
            # and a boundary must separate words even where markup hides it.
            if char == "\n" and index > 0 and source[index - 1] == "\r":
                continue
            if index in boundaries:
                chars.append(" ")
                offsets.append(None)
            elif index in protected:
                continue
            elif char in "\r\n":
                chars.append(" ")
                offsets.append(None)
            else:
                chars.append(char)
                offsets.append(index)
        return cls(source, "".join(chars), offsets)


def _normalise(category: str, value: str) -> str:
    folded = " ".join(value.split()).casefold()
    if category == "PHONE":
        # Spacing, hyphens, dots and brackets vary between writings of one number.
        return "".join(char for char in folded if char.isdecimal())
    return folded


@dataclass
class Redactor:
    """Numbers the values of one document, the same value always the same way."""

    _values: dict[tuple[str, str], str] = field(default_factory=dict)
    _serials: dict[str, int] = field(default_factory=dict)
    counts: dict[str, int] = field(default_factory=dict)

    def reserve(self, sources: Iterable[str]) -> None:
        """Keeps new serials above every placeholder the document already holds."""
        for source in sources:
            for match in PLACEHOLDER_PATTERN.finditer(source):
                category, _, serial = match.group()[1:-1].rpartition("_")
                # int() refuses digit strings of more than 4300 characters, which
                # would fail the whole document; Decimal reads any length exactly.
                value = int(Decimal(serial))
                self._serials[category] = max(self._serials.get(category, 0), value)

    def edits(self, unit: TextUnit, detections: Sequence[Detection]) -> dict[int, str]:
        result: dict[int, str] = {}
        for detection in detections:
            span = range(max(detection.start, 0), min(detection.end, len(unit.offsets)))
            positions = [unit.offsets[j] for j in span if unit.offsets[j] is not None]
            if not positions:
                continue
            placeholder = self._placeholder(detection.category, detection.value)
            result[positions[0]] = placeholder
            for position in positions[1:]:
                result[position] = ""
            self.counts[detection.category] = self.counts.get(detection.category, 0) + 1
        return result

    def _placeholder(self, category: str, value: str) -> str:
        key = (category, _normalise(category, value))
        if key not in self._values:
            serial = self._serials.get(category, 0) + 1
            self._serials[category] = serial
            # str() of an int has the same limit as int() of a string.
            self._values[key] = f"[{category}_{Decimal(serial)}]"
        return self._values[key]


def apply_edits(source: str, edits: Mapping[int, str], start: int = 0) -> str:
    return "".join(edits.get(start + index, char) for index, char in enumerate(source))
