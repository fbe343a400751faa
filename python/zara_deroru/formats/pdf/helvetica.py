"""The advance widths of Helvetica, in thousandths of its size, for the printable ASCII
characters: what the labels are written in, and what stands in for a standard font
that a document names without giving its widths."""

_WIDTHS = (
    # space to slash
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    # 0 to ?
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    # @ to O
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    # P to _
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    # ` to o
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    # p to ~
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
)
_FIRST = 0x20
# The width of what the table does not hold, an average letter.
_OTHER = 556


def width(char: str) -> int:
    at = ord(char) - _FIRST
    return _WIDTHS[at] if 0 <= at < len(_WIDTHS) else _OTHER


def text_width(text: str) -> float:
    """The advance of text at size 1."""
    return sum(width(char) for char in text) / 1000
