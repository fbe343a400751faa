"""Decoding a document's streams within a budget of bytes.

A compressed stream from whoever sent the file can inflate to any size; its data are
inflated here piece by piece, so that a stream beyond the budget is refused after
at most the budget and a piece more, in memory and in time.
"""

from __future__ import annotations

import base64
import binascii
import re
import zlib

import pikepdf

from zara_deroru.formats.plain_text import DocumentTooLarge

_PIECE = 1 << 16
# Filters that cannot inflate their data by more than a small factor; qpdf decodes them.
_BOUNDED = {"/ASCIIHexDecode": 1, "/ASCII85Decode": 1, "/RunLengthDecode": 128, "/LZWDecode": 1024}


class Budget:
    """The bytes that the decoded streams of one document may still take."""

    def __init__(self, limit: int) -> None:
        self.left = limit

    def take(self, size: int) -> None:
        self.left -= size
        if self.left < 0:
            raise DocumentTooLarge("streams inflate beyond the limit")


def read(stream: pikepdf.Stream, budget: Budget) -> bytes:
    """The stream's decoded data, charged to budget."""
    filters = stream.get("/Filter")
    names = [str(f) for f in filters] if isinstance(filters, pikepdf.Array) else [str(filters)] if filters else []
    raw = stream.read_raw_bytes()
    budget.take(len(raw))
    inflations = sum(name in ("/FlateDecode", "/Fl") for name in names)
    if inflations > 1:
        # Data inflated twice over could only be measured by holding the first inflation.
        raise DocumentTooLarge("stream compressed twice")
    if inflations:
        _measure_inflated(raw, names, budget)
    else:
        factor = 1
        for name in names:
            factor *= _BOUNDED.get(name, 1)
        budget.take(len(raw) * (factor - 1))
    # What the checks above admitted is decoded by qpdf, predictors and all.
    return stream.read_bytes()


def _ascii_decoded(name: str, data: bytes) -> bytes:
    """Undo an ASCII filter that stands in front of the compression."""
    if name in ("/ASCIIHexDecode", "/AHx"):
        digits = re.sub(rb"\s", b"", data.split(b">", 1)[0])
        return binascii.unhexlify(digits + b"0" * (len(digits) % 2))
    if name in ("/ASCII85Decode", "/A85"):
        text = re.sub(rb"\s", b"", data).removeprefix(b"<~")
        return base64.a85decode(text.split(b"~>", 1)[0], adobe=False)
    raise DocumentTooLarge(f"{name} before the compression")


def _measure_inflated(raw: bytes, names: list[str], budget: Budget) -> None:
    """Charge the size of the inflated data, inflating at most one piece beyond the
    budget; filters before the inflation are taken to keep the size."""
    inflater = zlib.decompressobj()
    data = raw
    for name in names:
        if name in ("/FlateDecode", "/Fl"):
            break
        data = _ascii_decoded(name, data)
    size = 0
    try:
        while data:
            piece = inflater.decompress(data, _PIECE)
            size += len(piece)
            if size > budget.left:
                budget.take(size)
            data = inflater.unconsumed_tail
            if not piece and not data:
                break
    except zlib.error:
        # Damaged data: qpdf decodes what it can, within what was measured.
        pass
    budget.take(size)
