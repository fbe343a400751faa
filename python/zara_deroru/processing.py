"""Carrying one document from its path to an exclusively published, redacted copy."""

import contextlib
import os
import secrets
from dataclasses import dataclass

from zara_deroru import formats
from zara_deroru.redaction import Redactor

FILE_EXISTS = "A file already exists at this location. Choose a different name or folder."
TRANSIENT_PREFIX = ".zara-deroru-"


@dataclass(frozen=True)
class Result:
    output: str
    counts: dict[str, int]
    warnings: list[str]


def output_path(path):
    """The default output beside the input: report.TXT gives report_pii.TXT."""
    stem, suffix = formats.split_name(path)
    return os.path.join(os.path.dirname(path), stem + "_pii" + suffix)


def process_file(path, detector, output=None):
    """Redact the document at path into a new file at output, which must not exist yet."""
    if output is None:
        output = output_path(path)
    if os.path.exists(output):
        raise FileExistsError(FILE_EXISTS)
    if os.path.islink(output):
        raise ValueError("Output points to an original or a symlink; refusing to replace it.")

    prepared = formats.prepare(path)
    units = prepared.units
    redactor = Redactor()
    redactor.reserve([unit.source for unit in units])
    found = list(detector.batch([unit.text for unit in units]))
    if len(found) != len(units):
        raise ValueError(f"The detector returned {len(found)} results for {len(units)} units.")
    for index, detections in prepared.known.items():
        found[index] = detections
    # Every edit is known before a file is created, so a detection failure leaves nothing behind.
    edits = [redactor.edits(unit, detections) for unit, detections in zip(units, found)]

    _publish(prepared, edits, output)
    return Result(output, dict(redactor.counts), list(prepared.warnings))


def _publish(prepared, edits, output):
    """Write the document beside output, force it to disk and link it into place.

    The hard link fails with FileExistsError when anything took the name meanwhile,
    so concurrent runs never replace each other's output.
    """
    transient = os.path.join(os.path.dirname(output), TRANSIENT_PREFIX + secrets.token_hex(12))
    # O_BINARY keeps Windows from translating line ends; elsewhere it does not exist.
    flags = os.O_CREAT | os.O_EXCL | os.O_WRONLY | getattr(os, "O_BINARY", 0)
    descriptor = os.open(transient, flags, 0o600)
    try:
        with os.fdopen(descriptor, "wb") as stream:
            prepared.write(edits, stream)
            stream.flush()
            os.fsync(stream.fileno())
        os.link(transient, output)
    finally:
        with contextlib.suppress(FileNotFoundError):
            os.unlink(transient)
