"""Projected texts cut into pieces at paragraph, sentence or word ends, and spans blanked."""

import re

def blank(text, spans):
    """text with every character of the (start, end) spans replaced by a space."""
    if not spans:
        return text
    # Slices rather than a list of characters: a list costs eight bytes a character.
    parts = []
    copied = 0
    for start, end in sorted(spans):
        start = max(start, copied)
        if start < end:
            parts += [text[copied:start], " " * (end - start)]
            copied = end
    parts.append(text[copied:])
    return "".join(parts)


def split(text, limit):
    """Cut text into consecutive pieces of at most limit characters, as (offset, piece).

    The pipeline sees each piece on its own, so a cut must not fall inside a name:
    cuts fall after a paragraph break (two spaces in a projected text, where line
    breaks became spaces), else after a sentence end, else after a space; only a text
    without any space within limit is cut mid-word. A text within the limit, the empty
    text included, stays whole.
    """
    pieces = []
    start = 0
    while len(text) - start > limit:
        window = text[start:start + limit]
        cut = window.rfind("  ") + 2
        if cut < 2:
            sentence_ends = [match.end() for match in _SENTENCE_END.finditer(window)]
            cut = sentence_ends[-1] if sentence_ends else window.rfind(" ") + 1
        if cut < 1:
            cut = limit
        pieces.append((start, window[:cut]))
        start += cut
    pieces.append((start, text[start:]))
    return pieces


# A full stop, question or exclamation mark after two lower-case letters, with the
# space after it: initials, titles such as "Dr." and ordinals such as "12." end otherwise.
_SENTENCE_END = re.compile(r"(?<=[a-zß-ÿ]{2})[.!?]\s")
