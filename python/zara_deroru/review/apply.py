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
    # Kept or added by the standing lists rather than by this document's decisions.
    listed: bool = False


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
    return replace(applied, review=review_of(path, findings.language, prepared, marks, placed, applied))


def _folded(values):
    return {fold(value) for value in values}


def _marks(units: Sequence[TextUnit], found_values: Sequence[FoundValue], decisions: Decisions):
    """Each unit's marks, by start, and the warnings about decisions that were ignored."""
    keep = decisions.kept_values()
    own_keep = _folded(decisions.keep)
    marks = [[] for _ in units]
    for index, found in enumerate(found_values):
        kept = fold(found.value) in keep
        listed = kept and fold(found.value) not in own_keep
        for occurrence in found.occurrences:
            if occurrence.unit >= len(units):
                raise DocumentChanged("occurrence beyond the last unit")
            start, end = _projected(units[occurrence.unit], occurrence.start, occurrence.end)
            marks[occurrence.unit].append(Mark(Detection(start, end, found.kind, found.value), index, kept, listed))
    for unit_marks in marks:
        unit_marks.sort(key=_start)

    # Only the document's own decisions are reported: the lists name values of any document.
    warnings = []
    # A value kept here or redacted here against the lists did its work even where it is found
    # nowhere else.
    unknown = _folded(decisions.keep) - _folded(found.value for found in found_values)
    unknown -= _folded(addition.value for addition in decisions.listed_also)
    if unknown:
        warnings.append(_counted(len(unknown), "value to keep is", "values to keep are") +
                        " not among the values this redaction replaced, and ignored.")
    # A value kept stays as written everywhere, even where the run did not find it.
    also = {}
    for addition in decisions.additions():
        also.setdefault((addition.kind, fold(addition.value)), addition)
    own = {(addition.kind, fold(addition.value)) for addition in decisions.also}
    contradicted = [key for key, addition in also.items() if key in own and fold(addition.value) in keep]
    if contradicted:
        warnings.append(_counted(len(contradicted), "value to redact is", "values to redact are") +
                        " also to keep, and stays as written.")
    additions = [addition for addition in also.values() if fold(addition.value) not in keep]
    taken = [[(mark.detection.start, mark.detection.end) for mark in unit_marks] for unit_marks in marks]
    placed = additions_in(units, additions, taken)
    for unit_marks, unit_placed in zip(marks, placed):
        if unit_placed:
            unit_marks.extend(
                Mark(Detection(start, end, a.kind, a.value), None, listed=(a.kind, fold(a.value)) not in own)
                for start, end, a in unit_placed
            )
            unit_marks.sort(key=_start)
    placed_ids = {id(a) for unit_placed in placed for _, _, a in unit_placed}
    overriding = _folded(decisions.listed_keep)
    absent = sum(
        1 for key, a in also.items()
        if key in own and fold(a.value) not in keep | overriding and id(a) not in placed_ids
    )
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


def review_of(path, language, prepared, marks, placed, applied: Applied) -> dict:
    """The review: the values in the order of their first occurrence, each with the
    document's own line around every occurrence, and the copy's text as the copy writes
    it, markup included, with its marks: one entry per stretch of the document that its
    units write (a cue with its speakers is one). placed holds, per unit, what the
    Redactor placed: (placeholder, detection, source spans)."""
    units = prepared.units
    # A text file's units that edit one chunk share its text; any other unit is its own.
    chunk_of = getattr(prepared, "editable", None) or range(len(units))
    stretches = []
    for index, (unit, unit_marks, unit_placed) in enumerate(zip(units, marks, placed)):
        written = {id(detection): (placeholder, spans) for placeholder, detection, spans in unit_placed}
        decided = []
        for mark in unit_marks:
            if mark.kept:
                decided.append((mark, "", unit.offsets.spans(mark.detection.start, mark.detection.end)))
            else:
                decided.append((mark, *written[id(mark.detection)]))
        if index and chunk_of[index] == chunk_of[index - 1]:
            stretches[-1][1].extend(decided)
        else:
            stretches.append((unit.source, decided))

    entries = {}
    preview = []
    for source, decided in stretches:
        pieces = []
        at = 0
        for mark, placeholder, spans in sorted(decided, key=lambda item: item[2][0][0]):
            kind = mark.detection.category
            start, end = spans[0][0], spans[-1][1]
            if start > at:
                pieces.append({"text": source[at:start]})
            if mark.kept:
                pieces.append({"text": source[start:end], "kind": kind, "kept": True})
            else:
                pieces.append({"text": placeholder, "kind": kind})
                # Markup that the value runs across stays in the copy between its parts.
                pieces.extend({"text": source[gap_start:gap_end]}
                              for (_, gap_start), (gap_end, _) in zip(spans, spans[1:]) if gap_end > gap_start)
            at = end
            key = ("kept", mark.found) if mark.kept else placeholder
            entry = entries.get(key)
            if entry is None:
                entry = entries[key] = {
                    "value": mark.detection.value, "kind": kind, "placeholder": placeholder,
                    "count": 0, "kept": mark.kept, "added": True, "listed": mark.listed, "contexts": [],
                }
            entry["count"] += 1
            entry["added"] = entry["added"] and mark.found is None
            entry["listed"] = entry["listed"] and mark.listed
            entry["contexts"].append(_context(source, start, end))
        if at < len(source):
            pieces.append({"text": source[at:]})
        preview.append(pieces)
    return {
        "document": os.fsencode(os.path.basename(path)).decode("utf-8", "replace"),
        "language": language,
        "counts": applied.counts,
        "values": list(entries.values()),
        "preview": preview,
        "changes": {"kept": applied.kept, "added": applied.added},
        "warnings": applied.warnings,
    }


def _context(text, start, end):
    """The occurrence from start to end in the document's text, with what stands before
    and after it within its line and CONTEXT characters; an ellipsis stands for the rest
    of a line that goes on."""
    first = max(0, start - CONTEXT)
    breaks = list(_LINE_BREAK.finditer(text, first, start))
    before = text[breaks[-1].end() if breaks else first:start]
    if not breaks and first > 0 and not _LINE_BREAK.match(text, first - 1):
        before = "…" + before
    last = min(len(text), end + CONTEXT)
    line_end = _LINE_BREAK.search(text, end, last)
    after = text[end:line_end.start() if line_end else last]
    if not line_end and last < len(text) and not _LINE_BREAK.match(text, last):
        after += "…"
    return {"before": before, "text": text[start:end], "after": after}
