"""Text units that the detector sees, and the placeholders that replace what it finds.

A unit keeps the document's own text (`source`) next to the text handed to the
detector (`text`), with `offsets` leading every detector position back to a
source index. Edits are keyed by source index, so only what the detector saw
can ever change.
"""

from __future__ import annotations

import bisect
import re
from array import array
from collections.abc import Iterable, Iterator, Mapping, Sequence
from dataclasses import dataclass, field
from decimal import Decimal
from typing import Optional

from zara_deroru.findings import PLACEHOLDER_PATTERN, Detection

_NO_POSITIONS: frozenset[int] = frozenset()
_LINE_BREAK = re.compile(r"[\r\n]")


class Offsets(Sequence):
    """The source index of each projected character, or None, held as runs.

    A run maps consecutive projected characters to consecutive source characters, so a
    long text costs a few integers per line instead of an object per character.
    Positions that no run covers stand for no source character.
    """

    def __init__(self, size: int, runs: Iterable[tuple[int, int, int]] = ()) -> None:
        """size projected characters; runs as (projected start, source start, length),
        in order and apart from each other."""
        self._size = size
        self._set_runs(runs)

    def _set_runs(self, runs: Iterable[tuple[int, int, int]]) -> None:
        # Arrays rather than lists: a list holds an object of some 32 bytes per integer.
        self._text = array("q")
        self._source = array("q")
        self._length = array("q")
        for text, source, length in runs:
            self._text.append(text)
            self._source.append(source)
            self._length.append(length)

    def __len__(self) -> int:
        return self._size

    def __getitem__(self, index: int) -> Optional[int]:
        if index < 0:
            index += self._size
        if not 0 <= index < self._size:
            raise IndexError("offset index out of range")
        run = bisect.bisect_right(self._text, index) - 1
        if run >= 0 and index < self._text[run] + self._length[run]:
            return self._source[run] + index - self._text[run]
        return None

    def __iter__(self) -> Iterator[Optional[int]]:
        at = 0
        for text, source, length in zip(self._text, self._source, self._length):
            yield from (None for _ in range(text - at))
            yield from range(source, source + length)
            at = text + length
        yield from (None for _ in range(self._size - at))

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Sequence) or isinstance(other, str):
            return NotImplemented
        return len(self) == len(other) and list(self) == list(other)

    def __repr__(self) -> str:
        return repr(list(self))

    def hide(self, sources: Iterable[int]) -> None:
        """Set to None the entries that point to the given source indices."""
        hidden = sorted(set(sources))
        if not hidden:
            return
        kept = []
        at = 0
        for text, source, length in zip(self._text, self._source, self._length):
            end = source + length
            while at < len(hidden) and hidden[at] < source:
                at += 1
            start = source
            while at < len(hidden) and hidden[at] < end:
                if hidden[at] > start:
                    kept.append((text + start - source, start, hidden[at] - start))
                start = hidden[at] + 1
                at += 1
            if start < end:
                kept.append((text + start - source, start, end - start))
        self._set_runs(kept)

    def runs(self) -> Iterator[tuple[int, int, int]]:
        """The runs as (projected start, source start, length), in order."""
        return zip(self._text, self._source, self._length)

    def projected(self, source: int) -> Optional[int]:
        """The projected position of a source index, or None where it is not projected.

        Runs keep the source's order, so the run that holds an index is found by search.
        """
        run = bisect.bisect_right(self._source, source) - 1
        if run >= 0 and source < self._source[run] + self._length[run]:
            return self._text[run] + source - self._source[run]
        return None

    def gaps(self) -> list[int]:
        """The projected positions that stand for no source character, in order: the
        line breaks and boundaries that the projection turned into spaces."""
        gaps = []
        at = 0
        for text, length in zip(self._text, self._length):
            gaps += range(at, text)
            at = text + length
        gaps += range(at, self._size)
        return gaps

    def spans(self, start: int, end: int) -> list[tuple[int, int]]:
        """The source ranges, in order, behind the projected characters from start to end."""
        # Called once per finding, tens of thousands of times for a long text, so the
        # arrays are read into locals and the bounds compared without calls.
        texts, lengths, sources = self._text, self._length, self._source
        if end > self._size:
            end = self._size
        run = bisect.bisect_right(texts, start) - 1
        if run < 0:
            run = 0
        spans = []
        while run < len(texts):
            text = texts[run]
            if text >= end:
                break
            first = start if start > text else text
            last = text + lengths[run]
            if end < last:
                last = end
            if first < last:
                shift = sources[run] - text
                spans.append((shift + first, shift + last))
            run += 1
        return spans


class Edits(Mapping):
    """An edits map held as runs: the first index of a run takes its replacement, the
    others of the run are deleted. Runs are added in source order and never overlap."""

    def __init__(self) -> None:
        self._starts: list[int] = []
        self._ends: list[int] = []
        self._replacements: list[str] = []

    def add(self, start: int, end: int, replacement: str) -> None:
        self._starts.append(start)
        self._ends.append(end)
        self._replacements.append(replacement)

    def runs(self, start: int, end: int) -> Iterator[tuple[int, int, str]]:
        """The runs that reach into the source indices from start to end, in order."""
        run = bisect.bisect_right(self._ends, start)
        while run < len(self._starts) and self._starts[run] < end:
            yield self._starts[run], self._ends[run], self._replacements[run]
            run += 1

    def __getitem__(self, index: int) -> str:
        run = bisect.bisect_right(self._starts, index) - 1
        if run >= 0 and index < self._ends[run]:
            return self._replacements[run] if index == self._starts[run] else ""
        raise KeyError(index)

    def __iter__(self) -> Iterator[int]:
        for start, end in zip(self._starts, self._ends):
            yield from range(start, end)

    def __len__(self) -> int:
        return sum(end - start for start, end in zip(self._starts, self._ends))

    def __repr__(self) -> str:
        return repr(dict(self))


@dataclass
class TextUnit:
    source: str
    text: str
    offsets: Offsets
    # Source positions that no value runs over, as the adapter tells them: a Markdown
    # table cell's bar, a heading's end, a Word tab or break, which no edit removes.
    walls: frozenset[int] = _NO_POSITIONS

    @classmethod
    def project(
        cls,
        source: str,
        protected: Optional[set[int]] = None,
        boundaries: Optional[set[int]] = None,
    ) -> "TextUnit":
        protected = protected or _NO_POSITIONS
        boundaries = boundaries or _NO_POSITIONS
        # Only line breaks, protected and boundary positions change anything; the text
        # between two of them is copied whole, as one run of offsets.
        special = {match.start() for match in _LINE_BREAK.finditer(source)}
        special.update(index for index in protected if 0 <= index < len(source))
        special.update(index for index in boundaries if 0 <= index < len(source))
        pieces: list[str] = []
        runs: list[tuple[int, int, int]] = []
        length = 0
        copied = 0
        for index in sorted(special):
            if copied < index:
                pieces.append(source[copied:index])
                runs.append((length, copied, index - copied))
                length += index - copied
            copied = index + 1
            # The order of these tests decides what a position that is several
            # things at once becomes: a CR LF pair is always one line break,
            # and a boundary must separate words even where markup hides it.
            if source[index] == "\n" and index > 0 and source[index - 1] == "\r":
                continue
            if index in boundaries or index not in protected:
                # A boundary, or a line break that is neither boundary nor protected.
                pieces.append(" ")
                length += 1
        if copied < len(source):
            pieces.append(source[copied:])
            runs.append((length, copied, len(source) - copied))
            length += len(source) - copied
        return cls(source, "".join(pieces), Offsets(length, runs))


# What may lie between two parts of one value and go with it: spaces, with one line
# break at most.
_SOFT_BREAK = re.compile(r"[ \t]*(?:\r\n|\r|\n)?[ \t]*")


def _replaced_whole(unit: TextUnit, spans: list[tuple[int, int]]) -> list[tuple[int, int, bool]]:
    """A value's source spans as (start, end, opens): a span that opens takes the
    placeholder, the others are deleted with it.

    Markup that the projection hid between two spans stays where it is ("**John**
    Smith"), around the placeholder. A line break or a space that the value runs over
    goes with it, so that its next line never vanishes behind a placeholder that stands
    before the break; the value is then one stretch of the source. Where a value
    crosses a wall of the unit, a blank line or markup, each side of it takes the
    placeholder of its own.
    """
    projected = unit.offsets.projected
    source, walls = unit.source, unit.walls
    result = [(*spans[0], True)]
    for start, end in spans[1:]:
        last_start, last_end, opens = result[-1]
        if projected(last_end - 1) + 1 == projected(start):
            result.append((start, end, False))
        elif _SOFT_BREAK.fullmatch(source, last_end, start) and not any(
            index in walls for index in range(last_end, start)
        ):
            result[-1] = (last_start, end, opens)
        else:
            result.append((start, end, True))
    return result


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
    # The placeholder of each value as written.
    _written: dict[tuple[str, str], str] = field(default_factory=dict)
    _serials: dict[str, int] = field(default_factory=dict)
    counts: dict[str, int] = field(default_factory=dict)
    # The persons' full names numbered in the documents before this one, by each of
    # their words: None for a word that several of them share.
    _earlier_names: dict[str, Optional[tuple[str, str]]] = field(default_factory=dict)

    @classmethod
    def from_table(cls, table: Mapping) -> Redactor:
        """A Redactor that goes on numbering where the one whose table() this is stopped,
        so that a set of documents shares its placeholders. Raises ValueError or
        TypeError for a table of any other shape."""
        serials = dict(table.get("serials", {}))
        values = {}
        for category, value, placeholder in table.get("values", []):
            if not all(isinstance(part, str) for part in (category, value, placeholder)):
                raise TypeError("a placeholder table holds text")
            values[category, value] = placeholder
        if not all(isinstance(c, str) and type(s) is int and s >= 0 for c, s in serials.items()):
            raise ValueError("serials are counts by category")
        return cls(_values=values, _serials=serials, _earlier_names=_names_by_word(values))

    def table(self) -> dict:
        """The values numbered so far and the last serial of each category, as plain
        values (see from_table)."""
        return {
            "serials": dict(self._serials),
            "values": [[category, value, placeholder] for (category, value), placeholder in self._values.items()],
        }

    def reserve(self, sources: Iterable[str]) -> None:
        """Keeps new serials above every placeholder the document already holds."""
        for source in sources:
            for match in PLACEHOLDER_PATTERN.finditer(source):
                category, _, serial = match.group()[1:-1].rpartition("_")
                # int() refuses digit strings of more than 4300 characters, which
                # would fail the whole document; Decimal reads any length exactly.
                value = int(Decimal(serial))
                self._serials[category] = max(self._serials.get(category, 0), value)

    def edits(
        self,
        unit: TextUnit,
        detections: Sequence[Detection],
        placed: Optional[list[tuple[str, Detection, list[tuple[int, int]]]]] = None,
    ) -> Edits:
        """The unit's edits for detections; placed, when given, receives each detection
        that changes the unit as (placeholder, detection, source spans), in order.

        Every character of the unit is kept or lies within one stretch of the source that
        a placeholder replaces whole (see _replaced_whole)."""
        result = Edits()
        spans_of, counts = unit.offsets.spans, self.counts
        for detection in detections:
            spans = spans_of(detection.start, detection.end)
            if not spans:
                continue
            placeholder = self._placeholder(detection.category, detection.value)
            if len(spans) == 1:
                (start, end), = spans
                result.add(start, end, placeholder)
            else:
                spans = _replaced_whole(unit, spans)
                for start, end, opens in spans:
                    result.add(start, end, placeholder if opens else "")
                spans = [(start, end) for start, end, _ in spans]
            if placed is not None:
                placed.append((placeholder, detection, spans))
            counts[detection.category] = counts.get(detection.category, 0) + 1
        return result

    def placed(self) -> dict[str, str]:
        """The placeholder of each value replaced so far, by the value as written."""
        return {value: placeholder for (_, value), placeholder in self._written.items()}

    def _placeholder(self, category: str, value: str) -> str:
        # Documents repeat their values word for word, which spares normalising them again.
        placeholder = self._written.get((category, value))
        if placeholder is None:
            key = (category, _normalise(category, value))
            if key not in self._values and category == "PERSON":
                key = self._full_name(key)
            if key not in self._values:
                serial = self._serials.get(category, 0) + 1
                self._serials[category] = serial
                # str() of an int has the same limit as int() of a string.
                self._values[key] = f"[{category}_{Decimal(serial)}]"
            placeholder = self._written[category, value] = self._values[key]
        return placeholder


    def _full_name(self, key: tuple[str, str]) -> tuple[str, str]:
        """The key of the one person's full name that the documents before this one
        numbered and that a lone given name or surname belongs to, as a document links
        them itself, so that a set that shares its placeholders links them across its
        documents; key itself otherwise."""
        return self._earlier_names.get(key[1]) or key


def _names_by_word(values: Mapping[tuple[str, str], str]) -> dict[str, Optional[tuple[str, str]]]:
    owners: dict[str, Optional[tuple[str, str]]] = {}
    for key, placeholder in values.items():
        category, value = key
        if category != "PERSON" or " " not in value:
            continue
        for word in value.split():
            known = owners.setdefault(word, key)
            if known is not None and values[known] != placeholder:
                owners[word] = None
    return owners


def apply_edits(source: str, edits: Mapping[int, str], start: int = 0) -> str:
    end = start + len(source)
    if isinstance(edits, Edits):
        runs = edits.runs(start, end)
    else:
        runs = ((index, index + 1, edits[index]) for index in sorted(edits) if start <= index < end)
    pieces = []
    copied = start
    for first, last, replacement in runs:
        # A run that began before this piece has only deletions left in it.
        if first >= start:
            pieces.append(source[copied - start:first - start])
            pieces.append(replacement)
            copied = first
        copied = min(max(last, copied), end)
    pieces.append(source[copied - start:])
    return "".join(pieces)
