"""A review's decisions: found values to keep as written, and words or phrases to redact
as well, which are looked for as whole words, in any case, in every text unit.

The user's standing lists, which hold for every document, travel beside a document's own
decisions and give way to them: a value this document redacts is redacted even if the
lists keep it, and the other way round."""

from __future__ import annotations

import bisect
import re
from collections.abc import Iterable, Sequence
from dataclasses import dataclass

from zara_deroru.findings import PLACEHOLDER_PATTERN
from zara_deroru.review.findings_file import KINDS
from zara_deroru.detection.overlaps import crosses, span_overlaps_any
from zara_deroru.redaction import TextUnit

MAX_ADDED = 200
UNREADABLE = "The review's decisions could not be read."
EMPTY_ADDITION = "Type the word or phrase to redact: it cannot be empty."
LONG_ADDITION = f"A word or phrase to redact can have at most {MAX_ADDED} characters."
UNKNOWN_KIND = (
    "Choose the kind of each word or phrase to redact: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, "
    "PLATE, IP or ORG."
)


class DecisionError(ValueError):
    """Decisions that are refused; the message is the sentence for the user."""


@dataclass(frozen=True)
class Addition:
    value: str
    kind: str


@dataclass(frozen=True)
class Decisions:
    keep: tuple[str, ...] = ()
    also: tuple[Addition, ...] = ()
    # The standing lists' values; none of them is reported when a document lacks it.
    listed_keep: tuple[str, ...] = ()
    listed_also: tuple[Addition, ...] = ()

    def kept_values(self) -> set[str]:
        """The folded values that stay as written: the document's, and the lists' that
        the document does not redact."""
        own_also = {fold(addition.value) for addition in self.also}
        return {fold(value) for value in self.keep} | {fold(v) for v in self.listed_keep if fold(v) not in own_also}

    def additions(self) -> tuple[Addition, ...]:
        """The additions: the document's, then the lists' that the document does not keep."""
        own_keep = {fold(value) for value in self.keep}
        return self.also + tuple(a for a in self.listed_also if fold(a.value) not in own_keep)


def parse(fields: object) -> Decisions:
    """The decisions of a request's JSON object {"keep": [...], "also": [{"value", "kind"}],
    "lists": {"keep": [...], "also": [...]}}; any member may be left out. DecisionError says
    what is wrong with them."""
    if not isinstance(fields, dict):
        raise DecisionError(UNREADABLE)
    keep, also = _lists(fields)
    listed = fields.get("lists", {})
    if not isinstance(listed, dict):
        raise DecisionError(UNREADABLE)
    listed_keep, listed_also = _lists(listed)
    return Decisions(keep, also, listed_keep, listed_also)


def _lists(fields: dict) -> tuple[tuple[str, ...], tuple[Addition, ...]]:
    keep, also = fields.get("keep", []), fields.get("also", [])
    if not isinstance(keep, list) or not all(isinstance(value, str) for value in keep):
        raise DecisionError(UNREADABLE)
    if not isinstance(also, list) or not all(isinstance(entry, dict) for entry in also):
        raise DecisionError(UNREADABLE)
    return tuple(keep), tuple(_addition(entry) for entry in also)


def _addition(entry: dict) -> Addition:
    value, kind = entry.get("value"), entry.get("kind")
    if not isinstance(value, str) or not isinstance(kind, str):
        raise DecisionError(UNREADABLE)
    value = value.strip()
    if not value:
        raise DecisionError(EMPTY_ADDITION)
    if len(value) > MAX_ADDED:
        raise DecisionError(LONG_ADDITION)
    if kind not in KINDS:
        raise DecisionError(UNKNOWN_KIND)
    return Addition(value, kind)


def fold(value: str) -> str:
    """A value as decisions compare it: spacing and case aside."""
    return " ".join(value.split()).casefold()


def whole_words(value: str) -> re.Pattern:
    """The occurrences of value as whole words, in any case, with any spacing between its words."""
    words = r"\s+".join(re.escape(word) for word in value.split())
    return re.compile(rf"(?<!\w){words}(?!\w)", re.IGNORECASE)


def additions_in(
    units: Sequence[TextUnit], additions: Iterable[Addition], taken: Sequence[Sequence[tuple[int, int]]]
) -> list[list[tuple[int, int, Addition]]]:
    """For each unit, the occurrences of additions in its projected text as (start, end,
    addition), by start.

    taken holds each unit's spans that are decided already (start, end), sorted and
    apart. No occurrence reaches into one of them, into a placeholder that the
    document holds, across a line break or a unit boundary, or into another
    occurrence: of two additions that overlap, the longer one wins.
    """
    patterns = [(addition, whole_words(addition.value)) for addition in sorted(additions, key=lambda a: -len(a.value))]
    result = []
    for unit, unit_taken in zip(units, taken, strict=True):
        text = unit.text
        occupied = sorted([*unit_taken, *(match.span() for match in PLACEHOLDER_PATTERN.finditer(text))])
        breaks = unit.offsets.gaps()
        found = []
        for addition, pattern in patterns:
            for match in pattern.finditer(text):
                start, end = match.span()
                if span_overlaps_any(occupied, start, end) or crosses(breaks, start, end):
                    continue
                bisect.insort(occupied, (start, end))
                found.append((start, end, addition))
        result.append(sorted(found, key=lambda occurrence: occurrence[0]))
    return result
