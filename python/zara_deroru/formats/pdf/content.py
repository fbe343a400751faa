"""Reading a content stream: where each text-showing operation draws which codes.

Every stream is read on its own, from the coordinate space it starts in, so that what
is drawn over its text later belongs to the same stream and lies wherever the stream
is shown: a form used twice shows its boxes twice.
"""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Optional, Union

import pikepdf

from zara_deroru.formats.pdf.fonts import Code, Font
from zara_deroru.formats.plain_text import DocumentTooLarge

Matrix = tuple[float, float, float, float, float, float]
IDENTITY: Matrix = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
_SHOWING = {"Tj", "TJ", "'", '"'}
# Instructions held at once for a whole document, each a few hundred bytes.
MAX_INSTRUCTIONS = 3_000_000


def multiply(first: Matrix, second: Matrix) -> Matrix:
    a, b, c, d, e, f = first
    a2, b2, c2, d2, e2, f2 = second
    return (a * a2 + b * c2, a * b2 + b * d2, c * a2 + d * c2, c * b2 + d * d2, e * a2 + f * c2 + e2, e * b2 + f * d2 + f2)


def apply(matrix: Matrix, x: float, y: float) -> tuple[float, float]:
    a, b, c, d, e, f = matrix
    return x * a + y * c + e, x * b + y * d + f


def inverse(matrix: Matrix) -> Optional[Matrix]:
    a, b, c, d, e, f = matrix
    det = a * d - b * c
    if abs(det) < 1e-12:
        return None
    return (d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det)


@dataclass
class Shown:
    """One text-showing operation: its instruction, the text state it ran with, and
    its codes with where each begins along the baseline (in the space that `matrix`,
    the text matrix times the CTM at its start, maps to the stream's space)."""

    index: int
    operator: str
    matrix: Matrix
    font: Font
    size: float
    scale: float
    rise: float
    char_space: float
    word_space: float
    codes: list[Code]
    starts: list[float]
    # The operands in order: a run of codes by its bounds in `codes`, or a TJ adjustment.
    items: list[Union[tuple[int, int], float]]
    # What " sets before it shows its string.
    spacing: Optional[tuple[float, float]] = None

    def advance(self, at: int) -> float:
        """The advance of code at, in the TJ adjustment's thousandths of the font size."""
        code = self.codes[at]
        width = code.width * self.size + self.char_space + (self.word_space if code.word_space else 0.0)
        return width * 1000 / self.size if self.size else 0.0

    def width(self, at: int) -> float:
        """How far code at draws along the baseline."""
        return self.codes[at].width * self.size * self.scale


@dataclass
class StreamText:
    """What one content stream shows: its parsed instructions, its text operations,
    the images it draws and the forms it calls."""

    instructions: list
    shown: list[Shown] = field(default_factory=list)
    images: int = 0
    forms: list[tuple[pikepdf.Stream, pikepdf.Dictionary]] = field(default_factory=list)
    # Saves not restored by its end, restored before anything is drawn after it.
    open_saves: int = 0
    # Text shown in no font that the stream names, or in one that maps codes to no text.
    unmapped: bool = False
    # The property lists of its marked content, which may say in words what it shows.
    marked: list[pikepdf.Dictionary] = field(default_factory=list)


@dataclass
class _State:
    ctm: Matrix = IDENTITY
    font: Optional[Font] = None
    size: float = 0.0
    char_space: float = 0.0
    word_space: float = 0.0
    scale: float = 1.0
    leading: float = 0.0
    rise: float = 0.0

    def copy(self) -> "_State":
        return _State(**self.__dict__)


class Reader:
    """Reads the streams of one document, sharing its fonts and its instruction budget."""

    def __init__(self, budget) -> None:
        self._budget = budget
        self._fonts: dict[tuple[int, int], Font] = {}
        self._instructions = 0

    def read(self, instructions: list, resources: Optional[pikepdf.Dictionary]) -> StreamText:
        self._instructions += len(instructions)
        if self._instructions > MAX_INSTRUCTIONS:
            raise DocumentTooLarge(f"more than {MAX_INSTRUCTIONS} content instructions")
        found = StreamText(instructions)
        state = _State()
        saved: list[_State] = []
        line = text = IDENTITY
        fonts = resources.get("/Font") if resources is not None else None
        xobjects = resources.get("/XObject") if resources is not None else None
        for index, instruction in enumerate(instructions):
            operator = str(instruction.operator)
            operands = instruction.operands
            if operator == "q":
                saved.append(state.copy())
            elif operator == "Q":
                if saved:
                    state = saved.pop()
            elif operator == "cm" and len(operands) == 6:
                state.ctm = multiply(_numbers(operands), state.ctm)
            elif operator == "BT":
                line = text = IDENTITY
            elif operator == "Tf" and len(operands) == 2:
                state.font = self._font(fonts, operands[0])
                state.size = float(operands[1])
            elif operator == "Tc" and operands:
                state.char_space = float(operands[0])
            elif operator == "Tw" and operands:
                state.word_space = float(operands[0])
            elif operator == "Tz" and operands:
                state.scale = float(operands[0]) / 100
            elif operator == "TL" and operands:
                state.leading = float(operands[0])
            elif operator == "Ts" and operands:
                state.rise = float(operands[0])
            elif operator in ("Td", "TD") and len(operands) == 2:
                x, y = float(operands[0]), float(operands[1])
                if operator == "TD":
                    state.leading = -y
                line = text = multiply((1.0, 0.0, 0.0, 1.0, x, y), line)
            elif operator == "Tm" and len(operands) == 6:
                line = text = _numbers(operands)
            elif operator == "T*":
                line = text = multiply((1.0, 0.0, 0.0, 1.0, 0.0, -state.leading), line)
            elif operator in _SHOWING:
                spacing = None
                if operator == '"' and len(operands) == 3:
                    spacing = (float(operands[0]), float(operands[1]))
                    state.word_space, state.char_space = spacing
                if operator in ("'", '"'):
                    line = text = multiply((1.0, 0.0, 0.0, 1.0, 0.0, -state.leading), line)
                if state.font is None:
                    found.unmapped = True
                    continue
                shown, moved = _show(index, operator, operands, state, multiply(text, state.ctm))
                shown.spacing = spacing
                if not state.font.mapped or any(code.text is None for code in shown.codes):
                    found.unmapped = True
                found.shown.append(shown)
                text = multiply((1.0, 0.0, 0.0, 1.0, moved, 0.0), text)
            elif operator == "Do" and operands and xobjects is not None:
                self._called(found, xobjects.get(operands[0]), resources)
            elif operator == "INLINE IMAGE":
                found.images += 1
            elif operator == "BDC" and len(operands) == 2:
                self._marked(found, operands[1], resources)
        found.open_saves = len(saved)
        return found

    def _font(self, fonts, name) -> Optional[Font]:
        font = fonts.get(name) if fonts is not None else None
        if not isinstance(font, pikepdf.Dictionary):
            return None
        key = font.objgen
        if key == (0, 0):
            return Font(font, self._budget)
        if key not in self._fonts:
            self._fonts[key] = Font(font, self._budget)
        return self._fonts[key]

    @staticmethod
    def _marked(found: StreamText, properties, resources) -> None:
        if isinstance(properties, pikepdf.Name) and resources is not None:
            properties = resources.get("/Properties", {}).get(properties)
        if isinstance(properties, pikepdf.Dictionary):
            found.marked.append(properties)

    @staticmethod
    def _called(found: StreamText, xobject, resources) -> None:
        if not isinstance(xobject, pikepdf.Stream):
            return
        subtype = xobject.get("/Subtype")
        if subtype == "/Image":
            found.images += 1
        elif subtype == "/Form":
            # A form without resources of its own uses those of the stream that calls it.
            found.forms.append((xobject, xobject.get("/Resources", resources)))


def _numbers(operands) -> Matrix:
    return tuple(float(value) for value in operands)  # type: ignore[return-value]


def _show(index: int, operator: str, operands, state: _State, matrix: Matrix) -> tuple[Shown, float]:
    """The operation's codes laid out along the baseline, and how far it moves the text."""
    font = state.font
    assert font is not None
    array = operands[0] if operator == "TJ" else [operands[-1]] if operands else []
    shown = Shown(index, operator, matrix, font, state.size, state.scale, state.rise, state.char_space,
                  state.word_space, [], [], [])
    at = 0.0
    for item in array:
        if isinstance(item, pikepdf.String):
            first = len(shown.codes)
            for code in font.codes(bytes(item)):
                shown.codes.append(code)
                shown.starts.append(at)
                width = code.width * state.size + state.char_space + (state.word_space if code.word_space else 0.0)
                at += width * state.scale
            shown.items.append((first, len(shown.codes)))
        else:
            try:
                number = float(item)
            except (TypeError, ValueError):
                continue
            shown.items.append(number)
            at -= number / 1000 * state.size * state.scale
    return shown, at
