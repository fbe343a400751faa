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


def redact(prepared, **values):
    """Runs a whole document through one Redactor the way processing does and
    returns the written bytes and the counts."""
    redactor = Redactor()
    redactor.reserve([unit.source for unit in prepared.units])
    edits = [redactor.edits(unit, detections_in(unit.text, **values)) for unit in prepared.units]
    stream = io.BytesIO()
    prepared.write(edits, stream)
    return stream.getvalue(), redactor.counts
