"""The text of a content stream in reading order: its glyphs, in the order they are
drawn, joined into lines and the lines into blocks by where they stand.

PDF keeps no words, only glyphs at positions, so the spaces between words that a
producer draws as gaps, and the breaks between lines, are inserted here; they stand
for no glyph and are never edited.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field
from typing import Optional

from zara_deroru.formats.pdf.content import StreamText, apply

# Distances in units of the font's size on the page.
_WORD_GAP = 0.15
_LINE_SHIFT = 0.5
_NEXT_LINE = 2.0
_COLUMN_GAP = 3.0


@dataclass
class Block:
    """One unit's source: each character's glyph (an index into its stream's glyph
    list) or None for an inserted space or line break, and the inserted spaces."""

    pieces: list[str] = field(default_factory=list)
    glyphs: list[Optional[int]] = field(default_factory=list)
    spaces: set[int] = field(default_factory=set)

    def add(self, text: str, glyph: Optional[int]) -> None:
        self.pieces.append(text)
        if len(text) == 1:
            self.glyphs.append(glyph)
        else:
            self.glyphs.extend([glyph] * len(text))

    def space(self) -> None:
        self.spaces.add(len(self.glyphs))
        self.add(" ", None)

    @property
    def source(self) -> str:
        return "".join(self.pieces)


@dataclass(frozen=True)
class _Placed:
    start: tuple[float, float]
    end: tuple[float, float]
    size: float
    direction: tuple[float, float]


def blocks(stream: StreamText) -> tuple[list[tuple[int, int]], list[Block]]:
    """The stream's glyphs as (operation, code) pairs and its blocks of text."""
    glyphs: list[tuple[int, int]] = []
    found: list[Block] = []
    block = Block()
    previous: Optional[_Placed] = None
    previous_text = ""
    for number, shown in enumerate(stream.shown):
        a, b, c, d, _, _ = shown.matrix
        size = abs(shown.size) * math.hypot(c, d) or 1e-9
        length = math.hypot(a, b) or 1.0
        direction = (a / length, b / length)
        starts = shown.starts
        # Within one operation glyphs follow along one baseline, so only the gap along
        # it tells words apart; between operations, where the next one starts.
        end: Optional[float] = None
        last = 0
        for at, code in enumerate(shown.codes):
            text = code.text
            if not text:
                continue
            x = starts[at]
            if end is not None:
                step = _along((x - end) * length, size)
            elif previous is not None:
                step = _step(previous, _Placed(apply(shown.matrix, x, shown.rise), (0.0, 0.0), size, direction))
            else:
                step = "block"
            if step == "block":
                block = Block()
                found.append(block)
            elif step == "line":
                block.add("\n", None)
            elif step == "space" and not previous_text[-1:].isspace() and not text[:1].isspace():
                block.space()
            block.add(text, len(glyphs))
            glyphs.append((number, at))
            previous_text = text
            end = x + shown.width(at)
            last = at
        if end is not None:
            x = starts[last]
            previous = _Placed(apply(shown.matrix, x, shown.rise), apply(shown.matrix, end, shown.rise), size,
                               direction)
    return glyphs, found


def _step(previous: _Placed, current: _Placed) -> str:
    """How current follows previous: on the same word, after a space, on the next line
    of the same block, or in another block."""
    ux, uy = previous.direction
    dx, dy = current.start[0] - previous.end[0], current.start[1] - previous.end[1]
    along = dx * ux + dy * uy
    across = dx * uy - dy * ux
    size = max(previous.size, current.size)
    if current.direction != previous.direction and abs(ux * current.direction[0] + uy * current.direction[1]) < 0.99:
        return "block"
    if abs(across) > _LINE_SHIFT * size:
        # Text runs down the page in its own orientation: across grows downwards.
        return "line" if 0 < across <= _NEXT_LINE * size else "block"
    return _along(along, size)


def _along(along: float, size: float) -> str:
    """How a glyph follows the one before it on their baseline, along distance on."""
    if along > _COLUMN_GAP * size:
        return "block"
    if along < -_LINE_SHIFT * size:
        return "line"
    return "space" if along > _WORD_GAP * size else "word"
