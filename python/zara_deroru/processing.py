"""Carrying one document from its path to an exclusively published, redacted copy."""

import collections
import os

from zara_deroru import file_names, formats, publishing
from zara_deroru.detection.mentions import every_mention
from zara_deroru.redaction import Redactor
from zara_deroru.review import findings_file

# The path of the published copy, its counts by category, the document's warnings and
# the base name proposed for the copy.
Result = collections.namedtuple("Result", ("output", "counts", "warnings", "name"))


def output_path(path):
    """The default output beside the input: report.TXT gives report_pii.TXT."""
    stem, suffix = formats.split_name(path)
    return os.path.join(os.path.dirname(path), stem + "_pii" + suffix)


def process_file(path, detector, output=None, progress=None, redactor=None, findings=None):
    """Redact the document at path into a new file at output, which must not exist yet;
    progress, if given, is called with (done, total) as detection goes (Detector.batch).
    redactor numbers the values, a new Redactor unless given: one that numbered other
    documents goes on with their placeholders. With findings, the run's findings go into
    a new file there too (findings_file)."""
    if output is None:
        output = output_path(path)
    publishing.check_output(output)
    if findings:
        publishing.check_output(findings)

    stamp = findings_file.Stamp.of(path) if findings else None
    prepared = formats.prepare(path)
    units = prepared.units
    if redactor is None:
        redactor = Redactor()
    redactor.reserve([unit.source for unit in units])
    # Every unit's findings are there before any edit: a value found in one unit is
    # replaced in all of them, with one placeholder per person. A detector that answers
    # for more or fewer units than it was given stops the run. The whole document
    # exists in memory before any file does, so a detection failure leaves nothing
    # behind, and the files of ours that can be left behind by a kill exist only while
    # bytes are copied to the disk.
    texts = [unit.text for unit in units]
    breaks = [unit.offsets.gaps() for unit in units]
    found = [
        prepared.known.get(index, detections)
        for index, (_, detections) in enumerate(zip(units, detector.batch(texts, breaks, progress, prepared.speech), strict=True))
    ]
    found = every_mention(texts, breaks, found, detector.language)
    placed = [[] for _ in units] if findings else [None] * len(units)
    edits = (redactor.edits(unit, detections, noted) for unit, detections, noted in zip(units, found, placed))
    data = publishing.written(prepared, edits)
    if findings:
        run = findings_file.RunFindings(detector.language, stamp, findings_file.collect(placed))
        publishing.publish_beside(data, output, findings_file.encode(run), findings)
    else:
        publishing.publish(data, output)
    name = file_names.proposed_name(path, redactor.placed())
    return Result(output, dict(redactor.counts), list(prepared.warnings), name)
