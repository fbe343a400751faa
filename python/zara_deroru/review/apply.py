"""A review's decisions applied: the copy written anew from the original document, the
run's findings and the decisions, without any language pipeline, and the review of it
that the page shows.

Placeholders are numbered again in the order of their first occurrence, above those the
document already holds, as the run numbers them.
"""

from __future__ import annotations

import os
import re
from collections.abc import Sequence
from dataclasses import dataclass, replace
from typing import NamedTuple, Optional

from zara_deroru import formats, publishing
from zara_deroru.review.decisions import Decisions, additions_in, fold
from zara_deroru.findings import Detection
from zara_deroru.review.findings_file import FoundValue, Stamp
from zara_deroru.review.findings_file import read as read_findings
from zara_deroru.redaction import Redactor, TextUnit

DOCUMENT_CHANGED = "The document changed since it was redacted. Redact it again."
# The characters of text shown on each side of an occurrence, within its line.
CONTEXT = 60
_LINE_BREAK = re.compile(r"[\r\n]")


class DocumentChanged(ValueError):
    """The document is not the one whose findings the run wrote."""


class Mark(NamedTuple):
    """One decided occurrence in a unit's projected text: the finding that replaces it,
    whose value is the found value or the addition as given."""

    detection: Detection
    # The index of the found value; None for an addition.
    found: Optional[int]
    kept: bool = False


@dataclass(frozen=True)
class Applied:
    output: str
    counts: dict[str, int]
    warnings: list[str]
    # How many found values stay as written, and how many additions were placed.
    kept: int
    added: int
    # The review (see review_of) when it was asked for.
    review: Optional[dict] = None
    # The set's placeholder table grown by the values added here, when one was given.
    placeholders: Optional[dict] = None


def apply(path, findings_path, output, decisions: Decisions, review=False, placeholders=None) -> Applied:
    """Write the copy of the document at path into output, which must not exist yet,
    from the findings at findings_path and decisions. placeholders is the table of the
    set whose placeholders the document shares, if any: its values keep their
    placeholders, and an added value takes the set's next one."""
    publishing.check_output(output)
    findings = read_findings(findings_path)
    if Stamp.of(path) != findings.document:
        raise DocumentChanged(DOCUMENT_CHANGED)
    prepared = formats.prepare(path)
    units = prepared.units
    marks, warnings = _marks(units, findings.values, decisions)

    redactor = Redactor() if placeholders is None else Redactor.from_table(placeholders)
    redactor.reserve([unit.source for unit in units])
    placed = [[] for _ in units]
    edits = (
        redactor.edits(unit, [mark.detection for mark in unit_marks if not mark.kept], noted)
        for unit, unit_marks, noted in zip(units, marks, placed)
    )
    publishing.publish(publishing.written(prepared, edits), output)

    warnings = list(prepared.warnings) + warnings
    kept = len({mark.found for unit_marks in marks for mark in unit_marks if mark.kept})
    added = len({
        (mark.detection.category, mark.detection.value)
        for unit_marks in marks for mark in unit_marks if mark.found is None
    })
    table = None if placeholders is None else redactor.table()
    applied = Applied(output, dict(redactor.counts), warnings, kept, added, placeholders=table)
    if not review:
        return applied
    placeholders = [_placeholders(unit_marks, noted) for unit_marks, noted in zip(marks, placed)]
    return replace(applied, review=review_of(path, findings.language, units, marks, placeholders, applied))


def _placeholders(marks, placed):
    """Each mark's placeholder, from what the Redactor placed; "" for a kept one."""
    by_detection = {id(detection): placeholder for placeholder, detection, _ in placed}
    return ["" if mark.kept else by_detection[id(mark.detection)] for mark in marks]


def _folded(values):
    return {fold(value) for value in values}


def _marks(units: Sequence[TextUnit], found_values: Sequence[FoundValue], decisions: Decisions):
    """Each unit's marks, by start, and the warnings about decisions that were ignored."""
    keep = _folded(decisions.keep)
    marks = [[] for _ in units]
    for index, found in enumerate(found_values):
        kept = fold(found.value) in keep
        for occurrence in found.occurrences:
            if occurrence.unit >= len(units):
                raise DocumentChanged("occurrence beyond the last unit")
            start, end = _projected(units[occurrence.unit], occurrence.start, occurrence.end)
            marks[occurrence.unit].append(Mark(Detection(start, end, found.kind, found.value), index, kept))
    for unit_marks in marks:
        unit_marks.sort(key=_start)

    warnings = []
    unknown = keep - _folded(found.value for found in found_values)
    if unknown:
        warnings.append(_counted(len(unknown), "value to keep is", "values to keep are") +
                        " not among the values this redaction replaced, and ignored.")
    # A value kept stays as written everywhere, even where the run did not find it.
    also = {(addition.kind, fold(addition.value)): addition for addition in decisions.also}
    contradicted = [addition for addition in also.values() if fold(addition.value) in keep]
    if contradicted:
        warnings.append(_counted(len(contradicted), "value to redact is", "values to redact are") +
                        " also to keep, and stays as written.")
    additions = [addition for addition in also.values() if fold(addition.value) not in keep]
    taken = [[(mark.detection.start, mark.detection.end) for mark in unit_marks] for unit_marks in marks]
    placed = additions_in(units, additions, taken)
    for unit_marks, unit_placed in zip(marks, placed):
        if unit_placed:
            unit_marks.extend(Mark(Detection(start, end, a.kind, a.value), None) for start, end, a in unit_placed)
            unit_marks.sort(key=_start)
    absent = len(additions) - len({id(a) for unit_placed in placed for _, _, a in unit_placed})
    if absent:
        warnings.append(_counted(absent, "value to redact does", "values to redact do") +
                        " not occur in the document apart from values decided already, and ignored.")
    return marks, warnings


def _start(mark):
    return mark.detection.start


def _counted(count, one, several):
    return f"1 {one}" if count == 1 else f"{count} {several}"


def _projected(unit: TextUnit, start: int, end: int) -> tuple[int, int]:
    """The projected span of the source span from start to end, whose ends are projected."""
    first = unit.offsets.projected(start) if end <= len(unit.source) else None
    last = unit.offsets.projected(end - 1) if first is not None else None
    if last is None or last < first:
        raise DocumentChanged("occurrence outside the unit's text")
    return first, last + 1


def review_of(path, language, units, marks, placeholders, applied: Applied) -> dict:
    """The review: the values in the order of their first occurrence, each with a line
    of context per occurrence, and every unit's text with its marks as the copy has them."""
    entries = {}
    preview = []
    for unit, unit_marks, unit_placeholders in zip(units, marks, placeholders):
        shown = _shown(unit)
        pieces, spans = _rendered(shown, unit_marks, unit_placeholders)
        rendered = "".join(piece["text"] for piece in pieces)
        preview.append(pieces)
        for mark, placeholder, (start, end) in zip(unit_marks, unit_placeholders, spans):
            key = ("kept", mark.found) if mark.kept else placeholder
            entry = entries.get(key)
            if entry is None:
                entry = entries[key] = {
                    "value": mark.detection.value, "kind": mark.detection.category, "placeholder": placeholder,
                    "count": 0, "kept": mark.kept, "added": True, "contexts": [],
                }
            entry["count"] += 1
            entry["added"] = entry["added"] and mark.found is None
            entry["contexts"].append(_context(rendered, start, end))
    return {
        "document": os.fsencode(os.path.basename(path)).decode("utf-8", "replace"),
        "language": language,
        "counts": applied.counts,
        "values": list(entries.values()),
        "preview": preview,
        "changes": {"kept": applied.kept, "added": applied.added},
        "warnings": applied.warnings,
    }


def _shown(unit: TextUnit) -> str:
    """The unit's projected text with the line breaks that the projection turned into
    spaces written as line breaks again: as a reader sees it, position for position."""
    text, source = unit.text, unit.source
    pieces = []
    at = source_at = 0
    for start, source_start, length in [*unit.offsets.runs(), (len(text), len(source), 0)]:
        if start > at:
            gap = text[at:start]
            pieces.append("\n" * len(gap) if _LINE_BREAK.search(source, source_at, source_start) else gap)
        pieces.append(text[start:start + length])
        at, source_at = start + length, source_start + length
    return "".join(pieces)


def _rendered(shown, marks, placeholders):
    """The preview pieces of a unit's shown text with its marks, and where each mark's
    piece stands in the text the pieces make."""
    pieces, spans = [], []
    at = length = 0
    for mark, placeholder in zip(marks, placeholders):
        start, end, kind = mark.detection.start, mark.detection.end, mark.detection.category
        if start > at:
            pieces.append({"text": shown[at:start]})
            length += start - at
        if mark.kept:
            text = shown[start:end]
            pieces.append({"text": text, "kind": kind, "kept": True})
        else:
            text = placeholder
            pieces.append({"text": text, "kind": kind})
        spans.append((length, length + len(text)))
        length += len(text)
        at = end
    if at < len(shown):
        pieces.append({"text": shown[at:]})
    return pieces, spans


def _context(rendered, start, end):
    """The text before and after one occurrence, within its line and CONTEXT characters;
    an ellipsis stands for the rest of a line that goes on."""
    first = max(0, start - CONTEXT)
    line_start = rendered.rfind("\n", first, start) + 1
    before = rendered[max(first, line_start):start]
    if line_start == 0 and first > 0 and rendered[first - 1] != "\n":
        before = "…" + before
    last = min(len(rendered), end + CONTEXT)
    line_end = rendered.find("\n", end, last)
    after = rendered[end:line_end if line_end >= 0 else last]
    if line_end < 0 and last < len(rendered) and rendered[last] != "\n":
        after += "…"
    return {"before": before, "after": after}
