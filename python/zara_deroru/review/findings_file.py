"""A run's findings as the private file that a review reads back: each value the run
replaced, its kind, its placeholder and where it occurs.

An occurrence names its text unit by index, in the order the document's adapter gives
them, and its start and end in that unit's source text; a review rewrites the copy from
the original document with them, without detecting anything again. The file also notes
the document's size, modification time and SHA-256 digest, by which a changed document is
told: a rewrite of the same size with its time set back changes the digest all the same.
"""

from __future__ import annotations

import hashlib
import json
import os
import re
from collections.abc import Iterable, Sequence
from dataclasses import dataclass
from typing import NamedTuple, get_args

from zara_deroru.findings import Category, Detection

VERSION = 2
KINDS = frozenset(get_args(Category))
_BLOCK = 2**20
_DIGEST = re.compile(r"[0-9a-f]{64}")

# What Redactor.edits notes of each detection it applies: its placeholder, the
# detection and the source spans it replaces.
Placed = tuple[str, Detection, list[tuple[int, int]]]


class FindingsError(ValueError):
    """A findings file that this engine did not write, or that was damaged since."""


class Occurrence(NamedTuple):
    unit: int
    start: int
    end: int


@dataclass(frozen=True)
class FoundValue:
    """One placeholder's value as the run first found it, with every occurrence."""

    value: str
    kind: str
    placeholder: str
    occurrences: tuple[Occurrence, ...]


@dataclass(frozen=True)
class Stamp:
    """What tells a document apart from its later versions."""

    size: int
    modified: int
    sha256: str

    @classmethod
    def of(cls, path: str) -> Stamp:
        digest = hashlib.sha256()
        with open(path, "rb") as stream:
            status = os.fstat(stream.fileno())
            for block in iter(lambda: stream.read(_BLOCK), b""):
                digest.update(block)
        return cls(status.st_size, status.st_mtime_ns, digest.hexdigest())


@dataclass(frozen=True)
class RunFindings:
    language: str
    document: Stamp
    values: tuple[FoundValue, ...]


def collect(placed_by_unit: Iterable[Sequence[Placed]]) -> tuple[FoundValue, ...]:
    """The found values, in the order of their first occurrence, from what the
    Redactor placed in each unit."""
    groups: dict[str, tuple[str, str, list[Occurrence]]] = {}
    for unit, placed in enumerate(placed_by_unit):
        for placeholder, detection, spans in placed:
            group = groups.setdefault(placeholder, (detection.value, detection.category, []))
            group[2].append(Occurrence(unit, spans[0][0], spans[-1][1]))
    return tuple(
        FoundValue(value, kind, placeholder, tuple(occurrences))
        for placeholder, (value, kind, occurrences) in groups.items()
    )


def encode(findings: RunFindings) -> bytes:
    stamp = findings.document
    document = {"size": stamp.size, "modified": stamp.modified, "sha256": stamp.sha256}
    values = [
        {
            "value": found.value,
            "kind": found.kind,
            "placeholder": found.placeholder,
            "occurrences": [{"unit": o.unit, "start": o.start, "end": o.end} for o in found.occurrences],
        }
        for found in findings.values
    ]
    fields = {"version": VERSION, "language": findings.language, "document": document, "values": values}
    return json.dumps(fields, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def read(path: str) -> RunFindings:
    """The findings in the file at path; FindingsError when it holds anything else."""
    with open(path, "rb") as stream:
        data = stream.read()
    try:
        fields = json.loads(data.decode("utf-8"))
        if fields["version"] != VERSION:
            raise FindingsError("unknown version")
        document = fields["document"]
        return RunFindings(
            _text(fields["language"]),
            Stamp(_count(document["size"]), _count(document["modified"]), _digest(document["sha256"])),
            tuple(_found_value(entry) for entry in fields["values"]),
        )
    except (ValueError, TypeError, KeyError) as error:
        raise FindingsError("unreadable findings") from error


def _found_value(entry: dict) -> FoundValue:
    kind = _text(entry["kind"])
    if kind not in KINDS:
        raise FindingsError("unknown kind")
    occurrences = tuple(_occurrence(o) for o in entry["occurrences"])
    if not occurrences:
        raise FindingsError("no occurrence")
    return FoundValue(_text(entry["value"]), kind, _text(entry["placeholder"]), occurrences)


def _occurrence(fields: dict) -> Occurrence:
    # A long document has tens of thousands, so the checks are written out.
    unit, start, end = fields["unit"], fields["start"], fields["end"]
    # bool is an int to Python, and JSON's true is no offset.
    if type(unit) is not int or type(start) is not int or type(end) is not int or unit < 0 or not 0 <= start < end:
        raise FindingsError("not an occurrence")
    return Occurrence(unit, start, end)


def _text(value: object) -> str:
    if not isinstance(value, str):
        raise FindingsError("not a text")
    return value


def _digest(value: object) -> str:
    if not _DIGEST.fullmatch(_text(value)):
        raise FindingsError("not a digest")
    return value


def _count(value: object) -> int:
    # bool is an int to Python, and JSON's true is no offset.
    if not isinstance(value, int) or isinstance(value, bool) or value < 0:
        raise FindingsError("not a count")
    return value
