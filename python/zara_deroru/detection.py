"""Finding personal details in projected texts.

Nothing detected here is ever logged or printed: values only travel to the Redactor.
"""

import bisect
import itertools
import re
from dataclasses import dataclass
from decimal import Decimal
from operator import attrgetter
from typing import Literal

import phonenumbers

Category = Literal["PERSON", "LOCATION", "EMAIL", "PHONE", "GPS", "DATE", "ORG"]


@dataclass(frozen=True)
class Detection:
    """One finding; offsets count code points of the text given to the detector, end exclusive."""

    start: int
    end: int
    category: Category
    value: str


# The decimal dot is required so that integer pairs (dates, sizes, list numbers) never match.
GPS_PATTERN = re.compile(
    r"(?<![\w.+-])(?P<lat>[+-]?\d{1,3}\.\d+)\s*[,;]\s*(?P<lon>[+-]?\d{1,3}\.\d+)(?![\w.])"
)
PLACEHOLDER_PATTERN = re.compile(r"\[(?:PERSON|LOCATION|EMAIL|PHONE|GPS|DATE|ORG)_\d+\]")

# Lower wins when findings overlap.
PRIORITY = {"EMAIL": 0, "GPS": 1, "PHONE": 2, "PERSON": 3, "LOCATION": 4, "DATE": 5, "ORG": 6}

ENTITY_LABELS = {
    "PERSON": "PERSON",
    "PER": "PERSON",
    "GPE": "LOCATION",
    "LOC": "LOCATION",
    "FAC": "LOCATION",
    "DATE": "DATE",
}

BATCH_SIZE = 32


@dataclass(frozen=True)
class Detector:
    """Runs the language pipeline, the phone matcher and the coordinate pattern over texts."""

    nlp: object
    phone_region: str = "AT"
    organizations: bool = False

    def __post_init__(self):
        if self.phone_region not in phonenumbers.SUPPORTED_REGIONS:
            raise ValueError("Unsupported phone region; use an ISO country code such as AT or US.")

    def batch(self, texts):
        """Yield one list of detections per text, in the order of the texts."""
        # The pipeline refuses a text longer than its max_length (a long plain-text file
        # is a single text), so such a text goes through it in pieces and its findings
        # are put back together at their offsets in the whole text.
        pieces = (
            (piece, (index, offset))
            for index, text in enumerate(texts)
            for offset, piece in _split(text, self.nlp.max_length)
        )
        docs = self.nlp.pipe(pieces, batch_size=BATCH_SIZE, as_tuples=True)
        for _, group in itertools.groupby(docs, key=lambda item: item[1][0]):
            yield self._detect([(doc, offset) for doc, (_, offset) in group])

    def _detect(self, parts):
        """The findings in one text, given as its processed pieces with their offsets."""
        text = "".join(doc.text for doc, _ in parts)
        labels = dict(ENTITY_LABELS, ORG="ORG") if self.organizations else ENTITY_LABELS
        candidates = [
            Detection(offset + ent.start_char, offset + ent.end_char, labels[ent.label_], ent.text)
            for doc, offset in parts
            for ent in doc.ents
            if ent.label_ in labels
        ]
        candidates += [
            Detection(offset + token.idx, offset + token.idx + len(token.text), "EMAIL", token.text)
            for doc, offset in parts
            for token in doc
            if token.like_email
        ]
        candidates += [
            Detection(match.start, match.end, "PHONE", match.raw_string)
            for match in phonenumbers.PhoneNumberMatcher(text, self.phone_region)
        ]
        candidates += [
            Detection(match.start(), match.end(), "GPS", match.group())
            for match in GPS_PATTERN.finditer(text)
            if abs(Decimal(match["lat"])) <= 90 and abs(Decimal(match["lon"])) <= 180
        ]
        placeholders = [match.span() for match in PLACEHOLDER_PATTERN.finditer(text)]
        return resolve_overlaps(c for c in candidates if not _overlaps_any(placeholders, c))


def _split(text, limit):
    """Cut text into consecutive pieces of at most limit characters, as (offset, piece).

    Cuts fall after a paragraph break (two spaces in a projected text, where line breaks
    became spaces), else after a space, so that a name is not cut in two; only a text
    without any space within limit is cut mid-word. A text within the limit, the empty
    text included, stays whole.
    """
    pieces = []
    start = 0
    while len(text) - start > limit:
        window = text[start:start + limit]
        cut = window.rfind("  ") + 2
        if cut < 2:
            cut = window.rfind(" ") + 1
        if cut < 1:
            cut = limit
        pieces.append((start, window[:cut]))
        start += cut
    pieces.append((start, text[start:]))
    return pieces


def _overlaps_any(spans, detection):
    """Whether the detection overlaps one of spans, which are sorted and pairwise disjoint.

    Disjoint spans sorted by start are sorted by end too, so of the spans that start
    before the detection ends only the last can reach into it.
    """
    before_end = bisect.bisect_left(spans, (detection.end,))
    return before_end > 0 and spans[before_end - 1][1] > detection.start


_INSIDE, _EMPTY = 1, 2


def resolve_overlaps(detections):
    """Keep the findings that win by category rank, then length, then position; sorted by start."""
    ranked = sorted(
        detections,
        key=lambda d: (PRIORITY[d.category], d.start - d.end, d.start),
    )
    # Every place where a finding starts or ends becomes a slot at an even index, the
    # stretch up to the next such place a slot at the odd index after it. A finding owns
    # the slots strictly inside it, an empty one the slot of its place; a finding overlaps
    # an accepted one exactly when it owns one of its slots (two empty ones never overlap,
    # so their marks differ). Accepted findings never share slots, so marking them costs
    # at most one pass over all slots, and a test is a byte search that stops early.
    places = sorted({d.start for d in ranked} | {d.end for d in ranked})
    taken = bytearray(2 * len(places))
    accepted = []
    for detection in ranked:
        first = 2 * bisect.bisect_left(places, detection.start)
        last = 2 * bisect.bisect_left(places, detection.end)
        if first == last:
            if taken[first] != _INSIDE:
                taken[first] = _EMPTY
                accepted.append(detection)
        elif taken.find(_INSIDE, first + 1, last) < 0 and taken.find(_EMPTY, first + 1, last) < 0:
            taken[first + 1:last] = bytes([_INSIDE]) * (last - first - 1)
            accepted.append(detection)
    return sorted(accepted, key=attrgetter("start"))
