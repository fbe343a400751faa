"""A content stream written anew without some of its glyphs, with a filled box drawn
over where each removed value stood and its placeholder written in it.

The remaining glyphs stay exactly where they were: each removed glyph gives way to a
TJ adjustment of its own advance, so what follows it in the operation starts where
it started before.
"""

from __future__ import annotations

import math
from collections.abc import Iterable
from dataclasses import dataclass
from typing import Optional

import pikepdf

from zara_deroru.formats.pdf import standard_fonts
from zara_deroru.formats.pdf.content import Matrix, Shown, StreamText, apply, inverse, multiply

# A label smaller than this, in points of the page, is drawn as the box alone.
_SMALLEST_LABEL = 4.0
# Capitals stand 0.72 of Helvetica's size high; labels are set a little smaller than
# the text they replace, whose box runs from its descent to its ascent.
_LABEL_HEIGHT = 0.72
_LABEL_SIZE = 0.7
_MARGIN = 0.06


@dataclass(frozen=True)
class Box:
    """A rectangle in the frame of `matrix` (a text operation's), to be filled, with
    its label or none."""

    matrix: Matrix
    left: float
    bottom: float
    right: float
    top: float
    label: str


def box_over(stream: StreamText, glyphs: Iterable[tuple[int, int]], label: str) -> Optional[Box]:
    """The box in the frame of the first glyph's operation that covers all the glyphs."""
    glyphs = list(glyphs)
    if not glyphs:
        return None
    frame = stream.shown[glyphs[0][0]].matrix
    back = inverse(frame)
    if back is None:
        return None
    xs, ys = [], []
    for number, at in glyphs:
        shown = stream.shown[number]
        left = shown.starts[at]
        right = left + shown.width(at)
        bottom = shown.rise + shown.font.descent * shown.size
        top = shown.rise + shown.font.ascent * shown.size
        for x, y in ((left, bottom), (right, bottom), (right, top), (left, top)):
            px, py = apply(back, *apply(shown.matrix, x, y))
            xs.append(px)
            ys.append(py)
    return Box(frame, min(xs), min(ys), max(xs), max(ys), label)


def rewritten(stream: StreamText, removed: set[tuple[int, int]]) -> list:
    """The stream's instructions with the removed (operation, code) glyphs taken out."""
    by_operation: dict[int, set[int]] = {}
    for number, at in removed:
        by_operation.setdefault(number, set()).add(at)
    replaced = {stream.shown[number].index: _without(stream.shown[number], codes)
                for number, codes in by_operation.items()}
    instructions = []
    for index, instruction in enumerate(stream.instructions):
        instructions.extend(replaced.get(index, (instruction,)))
    return instructions


def _without(shown: Shown, removed: set[int]) -> list:
    items: list = []
    pending = bytearray()
    moved = 0.0

    def flush() -> None:
        nonlocal moved
        if pending:
            if moved:
                items.append(round(moved, 4))
                moved = 0.0
            items.append(pikepdf.String(bytes(pending)))
            pending.clear()

    for item in shown.items:
        if isinstance(item, tuple):
            for at in range(*item):
                if at in removed:
                    flush()
                    moved -= shown.advance(at)
                else:
                    pending.extend(shown.codes[at].data)
        else:
            flush()
            moved += item
    flush()
    if moved:
        items.append(round(moved, 4))
    show = pikepdf.ContentStreamInstruction([pikepdf.Array(items)], pikepdf.Operator("TJ"))
    before = []
    if shown.spacing is not None:
        before += [
            pikepdf.ContentStreamInstruction([shown.spacing[0]], pikepdf.Operator("Tw")),
            pikepdf.ContentStreamInstruction([shown.spacing[1]], pikepdf.Operator("Tc")),
        ]
    if shown.operator in ("'", '"'):
        before.append(pikepdf.ContentStreamInstruction([], pikepdf.Operator("T*")))
    return before + [show]


def drawn(boxes: Iterable[Box], font: Optional[str]) -> bytes:
    """Content that fills each box in black and writes its label in white Helvetica,
    named font in the stream's resources; without a font, boxes alone."""
    parts = [b"q 0 g 0 G"]
    for box in boxes:
        corners = [apply(box.matrix, x, y) for x, y in
                   ((box.left, box.bottom), (box.right, box.bottom), (box.right, box.top), (box.left, box.top))]
        path = " ".join(f"{x:.4f} {y:.4f} {op}" for (x, y), op in zip(corners, ("m", "l", "l", "l")))
        parts.append(f"0 g {path} h f".encode())
        label = _label(box) if font else None
        if label is not None:
            matrix, text = label
            numbers = " ".join(f"{value:.6f}" for value in matrix)
            parts.append(f"BT 1 g {font} 1 Tf {numbers} Tm ({text}) Tj ET".encode())
    parts.append(b"Q")
    return b"\n".join(parts)


def _label(box: Box) -> Optional[tuple[Matrix, str]]:
    """Where the label goes, at the largest size that fits the box; None when that is
    too small to read."""
    width, height = box.right - box.left, box.top - box.bottom
    text_width = standard_fonts.text_width("Helvetica", box.label)
    # Helvetica's encoding holds ASCII; a label beyond it is not written at all.
    if not box.label or not box.label.isascii() or width <= 0 or height <= 0:
        return None
    size = min(height * _LABEL_SIZE, width * (1 - 2 * _MARGIN) / text_width)
    a, b, c, d, _, _ = box.matrix
    if size * math.sqrt(abs(a * d - b * c)) < _SMALLEST_LABEL:
        return None
    x = box.left + (width - size * text_width) / 2
    y = box.bottom + (height - size * _LABEL_HEIGHT) / 2
    return multiply((size, 0.0, 0.0, size, x, y), box.matrix), _escaped(box.label)


def _escaped(text: str) -> str:
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
