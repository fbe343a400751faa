"""Hand-made detections for the format tests, so that they need no language pipeline."""

import io

from zara_deroru.findings import Detection
from zara_deroru.redaction import Redactor


def detections_in(text, **values):
    """Every occurrence of each given value in a projected text, as the detector would
    report it: keyword is the category, sorted by start."""
    found = []
    for category, category_values in values.items():
        for value in category_values:
            start = text.find(value)
            while start >= 0:
                found.append(Detection(start, start + len(value), category, value))
                start = text.find(value, start + len(value))
    return sorted(found, key=lambda detection: detection.start)


def redact(prepared, known=False, **values):
    """Runs a whole document through one Redactor the way processing does and
    returns the written bytes and the counts; with known, the findings the document
    knows replace the hand-made ones of their units, as processing does."""
    redactor = Redactor()
    redactor.reserve([unit.source for unit in prepared.units])
    given = prepared.known if known else {}
    edits = [
        redactor.edits(unit, given.get(index, detections_in(unit.text, **values)))
        for index, unit in enumerate(prepared.units)
    ]
    stream = io.BytesIO()
    prepared.write(edits, stream)
    return stream.getvalue(), redactor.counts
