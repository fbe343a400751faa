"""Markdown: its syntax hidden from the detector and never changed."""

import re

from zara_deroru.findings import PLACEHOLDER_PATTERN
from zara_deroru.formats.text_file import protect_matches
from zara_deroru.redaction import TextUnit

# Markdown syntax that the detector must not see and that is never changed.
# Code, link labels and link destinations stay visible on purpose: names and
# addresses in them are personal details like any other.
MARKDOWN_PROTECTED = (
    # Fence line with its info string; the code between fences stays visible.
    r"^[ \t]{0,3}(?:`{3,}|~{3,})[^\r\n]*",
    # Heading, block quote, bullet and numbered-item markers with their trailing space.
    r"^[ \t]{0,3}(?:#{1,6}\s+|(?:>\s*)+|[-+*]\s+|\d+[.)]\s+)",
    # Thematic break.
    r"^[ \t]*(?:[-*_][ \t]*){3,}$",
    # Inline syntax; underscores inside a word (snake_case) are text, not emphasis. Every
    # alternative starts with one of the characters of the lookahead, which lets the
    # search skip the text between them instead of trying each alternative everywhere.
    r"(?=[!\[\]()`*_~|])(?:!?\[|\]\(|\](?=\[)|\[|\]|[()]|`+|\*+|(?<!\w)_+|_+(?!\w)|~~|(?<=\n)\|)",
    # The backslash of an escape; the escaped character is hidden only by the rules above.
    r"\\(?=[!\"#$%&'()*+,\-./:;<=>?@\[\]\\^_`{|}~])",
)

# Seams that must separate words, so that a link label and its destination never run
# together into one name for the detector, nor the cells of a table row into one value.
MARKDOWN_BOUNDARIES = (r"\]\(|\](?=\[)|(?<=\()mailto:", r"(?<!\\)\|")

# A heading's line and a table's row end where their line does: the line break after
# them is a boundary too, which no value runs over as it may over a wrapped line.
_LINE_THAT_ENDS = re.compile(
    r"^(?:[ \t]{0,3}#{1,6}[ \t]+[^\r\n]*\S|[^\r\n]*(?<!\\)\|[^\r\n]*)(?P<end>\r\n|\r|\n)", re.MULTILINE
)


def markdown_unit(source: str) -> TextUnit:
    protected = protect_matches(source, MARKDOWN_PROTECTED)
    boundaries = protect_matches(source, MARKDOWN_BOUNDARIES)
    for line in _LINE_THAT_ENDS.finditer(source):
        boundaries.update(range(*line.span("end")))
    # An existing placeholder must reach the detector whole, or its brackets
    # would vanish and the detector could not recognise and spare it.
    for match in PLACEHOLDER_PATTERN.finditer(source):
        protected.difference_update(range(match.start(), match.end()))
    unit = TextUnit.project(source, protected, boundaries)
    unit.walls = frozenset(boundaries)
    return unit
