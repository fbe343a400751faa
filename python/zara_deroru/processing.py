"""Carrying one document from its path to an exclusively published, redacted copy."""

import collections
import io
import os

from zara_deroru import formats, publishing
from zara_deroru.mentions import every_mention
from zara_deroru.redaction import Redactor

FILE_EXISTS = "A file already exists at this location. Choose a different name or folder."

# The path of the published copy, its counts by category and the document's warnings.
Result = collections.namedtuple("Result", ("output", "counts", "warnings"))


def output_path(path):
    """The default output beside the input: report.TXT gives report_pii.TXT."""
    stem, suffix = formats.split_name(path)
    return os.path.join(os.path.dirname(path), stem + "_pii" + suffix)


def process_file(path, detector, output=None, progress=None, redactor=None):
    """Redact the document at path into a new file at output, which must not exist yet;
    progress, if given, is called with (done, total) as detection goes (Detector.batch).
    redactor numbers the values, a new Redactor unless given: one that numbered other
    documents goes on with their placeholders."""
    if output is None:
        output = output_path(path)
    if os.path.exists(output):
        raise FileExistsError(FILE_EXISTS)
    if os.path.islink(output):
        raise ValueError("Output points to an original or a symlink; refusing to replace it.")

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
        for index, (_, detections) in enumerate(zip(units, detector.batch(texts, breaks, progress), strict=True))
    ]
    found = every_mention(texts, breaks, found, detector.language)
    edits = (redactor.edits(unit, detections) for unit, detections in zip(units, found))
    stream = io.BytesIO()
    prepared.write(edits, stream)
    publishing.publish(stream.getbuffer(), output)
    return Result(output, dict(redactor.counts), list(prepared.warnings))
