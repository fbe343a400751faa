"""Supported document formats, the adapter interface and the dispatch to an adapter."""

import os
from collections.abc import Iterable, Mapping
from typing import BinaryIO, Protocol

from zara_deroru.formats import plain_text
from zara_deroru.problems import DamagedPdf, DamagedWordDocument, DocumentProblem, EmptyDocument
from zara_deroru.findings import Detection
from zara_deroru.redaction import TextUnit
from zara_deroru.formats.plain_text import DocumentTooLarge

SUPPORTED = frozenset({".txt", ".md", ".srt", ".vtt", ".docx", ".pdf"})


class PreparedFile(Protocol):
    """A document turned into text units that can be written back with edits applied."""

    units: list[TextUnit]
    warnings: list[str]
    # Findings that hold for a unit whatever the detector says, by unit index.
    known: Mapping[int, list[Detection]]
    # Whether the document shows no text at all; its metadata does not count.
    empty: bool
    # Whether every unit is speech, as a subtitle cue is: a name it calls out is a person.
    speech: bool

    def write(self, edits: Iterable[Mapping[int, str]], stream: BinaryIO) -> None:
        """Write the whole document, one edits map per unit in unit order. The maps may
        be made while the document is written, and a missing or extra one is a
        ValueError."""


def split_name(path):
    """Return (stem, suffix) of the path's last component.

    A dot that opens or closes the name starts no suffix, so ".txt" and "notes."
    have none.
    """
    name = os.path.basename(path)
    dot = name.rfind(".")
    if 0 < dot < len(name) - 1:
        return name[:dot], name[dot:]
    return name, ""


def suffix_of(path):
    """The path's suffix, lower-cased for comparison with SUPPORTED."""
    return split_name(path)[1].lower()


def prepare(path):
    """Read the document at path and hand its bytes to the adapter of its format; a
    document without a single visible character is an EmptyDocument."""
    suffix = suffix_of(path)
    if suffix not in SUPPORTED:
        raise ValueError("Unsupported file format.")
    if suffix == ".docx":
        prepared = _prepare_docx(path)
    elif suffix == ".pdf":
        prepared = _prepare_pdf(path)
    else:
        prepared = plain_text.prepare_text(_read_at_most(path, plain_text.MAX_TEXT_BYTES), suffix)
    if prepared.empty:
        raise EmptyDocument("no visible text")
    return prepared


def _prepare_docx(path):
    # python-docx and lxml take longer to import than a short text takes to redact.
    from zara_deroru.formats.docx import document

    # The archive, its parts and python-docx fail in many ways, all of which say
    # that this is no sound Word package.
    return _prepared(path, document.MAX_PACKAGE_BYTES, document.DocxFile, DamagedWordDocument)


def _prepare_pdf(path):
    from zara_deroru.formats.pdf import document

    return _prepared(path, document.MAX_FILE_BYTES, document.PdfFile, DamagedPdf)


def _prepared(path, limit, adapter, damaged):
    """The adapter's document made of the file's bytes; any failure of its own but a
    problem it names or a limit is the damage that damaged tells."""
    data = _read_at_most(path, limit)
    try:
        return adapter(data)
    except (DocumentTooLarge, DocumentProblem, MemoryError):
        raise
    except Exception as error:
        raise damaged(type(error).__name__) from error


def _read_at_most(path, limit):
    """The file's bytes; a file larger than limit is refused by its size, unread."""
    with open(path, "rb") as stream:
        if os.fstat(stream.fileno()).st_size > limit:
            raise DocumentTooLarge(f"more than {limit} bytes")
        # One byte more tells a file that grew since it was measured.
        data = stream.read(limit + 1)
    if len(data) > limit:
        raise DocumentTooLarge(f"more than {limit} bytes")
    return data
