"""Phone numbers: the library's matcher run paragraph by paragraph and region by region."""

import functools
import re

import phonenumbers

from zara_deroru.detection.pieces import blank, split

# run of two or more. The matcher joins digit groups across such runs, so numbers that
# stand in paragraphs of their own would run together if it saw them in one text.
_PARAGRAPH = re.compile(r"\S+(?:\s\S+)*")
_DIGIT = re.compile(r"\d")
# A paragraph this short holds far fewer candidates than the matcher tries before it
# gives up; a longer one is cut at sentence ends.
_PHONE_PIECE = 10_000


def phones_by_paragraph(text, regions, rejected, earlier=None):
    """The phone numbers of the paragraphs of text that hold any, as a dict from the
    paragraph's span to its numbers, (start, end, raw) in the order found.

    The matcher runs paragraph by paragraph: over a whole long text it would give up
    after its fixed number of tries, long before the end. A paragraph's numbers depend
    on nothing but the paragraph, so earlier, an equally long text and its dict, lends
    the numbers of every paragraph that reads the same in it. Two characters on either
    side decide where a paragraph starts and ends, so those must read the same too.
    """
    found = {}
    for paragraph in _PARAGRAPH.finditer(text):
        start, end = span = paragraph.span()
        if earlier and earlier[0][max(start - 2, 0):end + 2] == text[max(start - 2, 0):end + 2]:
            numbers = earlier[1].get(span)
        elif _DIGIT.search(paragraph.group()):
            numbers = _phones_in_paragraph(paragraph.group(), start, regions, rejected)
        else:
            numbers = None
        if numbers:
            found[span] = numbers
    return found


def _phones_in_paragraph(paragraph, at, regions, rejected):
    numbers = {}
    for offset, piece in split(paragraph, _PHONE_PIECE):
        for region in regions:
            international = []
            for match in _RememberingMatcher(piece, region, rejected.setdefault(region, set())):
                start = at + offset + match.start
                numbers.setdefault((start, start + len(match.raw_string)), match.raw_string)
                if _INTERNATIONAL.match(match.raw_string):
                    international.append((match.start, match.end))
            # A number with a plus sign reads the same under every region, so the
            # next regions need not read it again.
            piece = blank(piece, international)
    return [(start, end, raw) for (start, end), raw in numbers.items()]


class _RememberingMatcher(phonenumbers.PhoneNumberMatcher):
    """The library's matcher, told which candidates it turned down before.

    Documents repeat their dates, amounts and reference numbers, and parsing such a
    candidate again and again is most of the matcher's time. Whether a candidate
    passes depends on nothing but the candidate itself, the characters on either
    side of it and the region, so a candidate seen before in the same surroundings
    is turned down straight away. The tries the matcher counts stay the same, and
    so do its matches: only rejections are remembered.
    """

    def __init__(self, text, region, rejected):
        super().__init__(text, region)
        self._rejected = rejected
        self._fewest_digits = min(fewest_national_digits(region), FEWEST_INTERNATIONAL_DIGITS)

    def _parse_and_verify(self, candidate, offset):
        # Written in ASCII without letters, a candidate gives the number no more digits
        # than it holds, so one with fewer than any valid number has cannot pass.
        if (
            candidate.isascii()
            and not _ASCII_LETTER.search(candidate)
            and len(_DIGIT.findall(candidate)) < self._fewest_digits
        ):
            return None
        end = offset + len(candidate)
        key = (candidate, self.text[offset - 1:offset], self.text[end:end + 1])
        if key in self._rejected:
            return None
        match = super()._parse_and_verify(candidate, offset)
        if match is None and len(self._rejected) < _REMEMBERED_REJECTIONS:
            self._rejected.add(key)
        return match


@functools.cache
def fewest_national_digits(region):
    """The fewest digits in which a valid number of region can be written without its
    country code: its shortest national number, less the digits that its rule for
    reading a national prefix may add. Worked out once per region, as every paragraph
    with a digit starts a matcher."""
    metadata = phonenumbers.PhoneMetadata.metadata_for_region(region)
    rule = re.sub(r"\\\d", "", metadata.national_prefix_transform_rule or "")
    return min(metadata.general_desc.possible_length) - len(_DIGIT.findall(rule))


# The fewest digits of a valid number written with its country code: the least, over
# every region and every non-geographic code, of the code's digits and the fewest
# national ones (reading all metadata for it would slow every start).
FEWEST_INTERNATIONAL_DIGITS = 5
_ASCII_LETTER = re.compile(r"[A-Za-z]")

# Enough for the repeated candidates of a long document; a bound keeps one full of
# distinct ones from growing the set without end.
_REMEMBERED_REJECTIONS = 100_000

_INTERNATIONAL = re.compile(r"[(\[（［]?[+＋]")
