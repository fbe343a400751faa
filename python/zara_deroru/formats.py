"""Supported document formats, the adapter interface and the dispatch to an adapter."""

import os
from typing import BinaryIO, Protocol

from zara_deroru import text_formats
from zara_deroru.redaction import TextUnit

SUPPORTED = frozenset({".txt", ".md", ".srt", ".vtt", ".docx"})


class PreparedFile(Protocol):
    """A document turned into text units that can be written back with edits applied."""

    units: list[TextUnit]
    warnings: list[str]

    def write(self, edits: list[dict[int, str]], stream: BinaryIO) -> None:
        """Write the whole document, one edits map per unit in unit order."""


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
    """Read the document at path and hand its bytes to the adapter of its format."""
    suffix = suffix_of(path)
    if suffix not in SUPPORTED:
        raise ValueError("Unsupported file format.")
    with open(path, "rb") as stream:
        data = stream.read()
    if suffix == ".docx":
        # python-docx and lxml take longer to import than a short text takes to redact.
        from zara_deroru import docx_format

        return docx_format.DocxFile(data)
    return text_formats.prepare_text(data, suffix)
