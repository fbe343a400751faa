"""The detector: the language pipeline's findings merged with what the patterns find."""

import bisect
import collections
import re
from dataclasses import dataclass, field
from typing import NamedTuple

import phonenumbers

from zara_deroru.detection import identifiers, ip_addresses, plates
from zara_deroru.detection.accounts import find_accounts
from zara_deroru.detection.coordinates import COORDINATES
from zara_deroru.detection.addresses import find_addresses, find_compound_places, street_names
from zara_deroru.detection.dates import find_dates
from zara_deroru.findings import Detection, PLACEHOLDER_PATTERN
from zara_deroru.detection.names import addressed, cut_at_breaks, names_only, proper_only, relabelled, terms_only
from zara_deroru.detection.overlaps import overlaps_any, resolve_overlaps
from zara_deroru.detection.phones import phones_by_paragraph
from zara_deroru.detection.untagged import untagged
from zara_deroru.detection.pieces import blank
from zara_deroru.detection.name_reach import reach
from zara_deroru.detection.pipeline_process import LOOSE, OTHER, PROPER, SUBJECT, LocalRun, PieceCounter, PipelineProcess, piece_offsets
from zara_deroru.detection.recognisers import find_all

@dataclass(frozen=True)
class Detector:
    """Runs the language pipeline, the phone matcher and the coordinate and date patterns.

    nlp is a loaded pipeline or a PipelineProcess. phone_region is one region code or a
    sequence of them: national numbers are read as numbers of each of these regions in turn.
    """

    nlp: object
    phone_region: str | tuple[str, ...] = "AT"
    organizations: bool = False
    # The phone candidates that the matcher turned down, by region; see _RememberingMatcher.
    _rejected: dict = field(default_factory=dict, init=False, repr=False, compare=False)

    def __post_init__(self):
        regions = self.phone_regions
        if not regions or any(region not in phonenumbers.SUPPORTED_REGIONS for region in regions):
            raise ValueError("Unsupported phone region; use an ISO country code such as AT or US.")

    @property
    def language(self):
        return self.nlp.lang

    @property
    def phone_regions(self):
        if isinstance(self.phone_region, str):
            return (self.phone_region,)
        return tuple(self.phone_region)

    def batch(self, texts, breaks=None, progress=None, speech=False):
        """Yield one list of detections per text, in the order of the texts.

        breaks holds, for each text, the sorted positions that stand for a line break
        or a unit boundary, where no entity may run through. progress, if given, is
        called with (done, total) as the pipeline gets through the pieces of the texts,
        possibly from another thread. speech says that every text is spoken, as a
        subtitle cue is, so that a name it calls out is found as in dialogue.
        """
        texts = list(texts)
        breaks = breaks or [()] * len(texts)
        if isinstance(self.nlp, PipelineProcess):
            run = self.nlp.run(texts, self.organizations, progress)
        else:
            counter = PieceCounter(piece_offsets(texts), progress) if progress else None
            run = LocalRun(self.nlp, texts, self.organizations, counter)
        try:
            # The scans of the texts from the current one on.
            scans = collections.deque()
            for index, text in enumerate(texts):
                # While a pipeline process works, the next texts are scanned here, so that
                # little is left to scan when its last findings come in. Otherwise a text
                # is scanned after the pipeline, which then holds no scan in memory.
                while index + len(scans) < len(texts) and not run.ready():
                    scans.append(self._scan(texts[index + len(scans)]))
                found = run.take()
                scan = scans.popleft() if scans else self._scan(text)
                yield self._findings(text, scan, found, breaks[index], speech)
        finally:
            run.close()

    def _scan(self, text):
        return scan_patterns(text, self.nlp.lang, self.phone_regions, self._rejected)

    def _findings(self, text, scan, found, breaks, speech=False):
        """The findings in text, given its PatternScan, the pipeline's findings
        (entities and e-mail addresses) and the text's breaks."""
        language = self.nlp.lang
        # A part of an address cut at a break may be the first word of a label ("Médecin"
        # of "Médecin traitant" on the next line).
        addresses = terms_only(cut_at_breaks(scan.addresses, text, breaks, language), text, language)
        found = cut_at_breaks(found, text, breaks, language)
        loose = [d for d in found if d.category in _LOOSE]
        joinable = [(d.start, d.end) for d in found if d.category in _JOINABLE]
        found = reach(found, joinable, text, breaks, language, OTHER)
        found = street_names(found, text, breaks, language, _STREET_NAMED)
        # Dialogue that calls a name out tells more than its tags: "— Eugénie, dit-il"
        # holds no proper noun for the pipeline.
        called = [d for d in found if d.category in (OTHER, PROPER) or d.category == "PERSON" and not d.proper]
        found = proper_only(found, text, breaks)
        others = [d for d in found if d.category == OTHER]
        found = [d for d in found if d.category not in _LOOSE and d.category != OTHER]
        persons = (
            relabelled(others, found, text, breaks, language)
            + addressed(called + [d for d in found if d.category == "LOCATION"], text, breaks, language, speech)
            + untagged(others + loose, text, breaks, language, SUBJECT)
        )
        found = terms_only(names_only(found + persons, language), text, language)
        if addresses:
            # An address is one place: the names and dates the pipeline finds in it
            # ("rue Victor Hugo") are part of it.
            spans = [(a.start, a.end) for a in addresses]
            found = [d for d in found if d.category == "EMAIL" or not _within_any(spans, d)]
        dates = [Detection(start, end, "DATE", value) for start, end, value in scan.dates]
        paragraph_phones = scan.phones
        emails = sorted((detection.start, detection.end) for detection in found if detection.category == "EMAIL")
        if emails != scan.emails:
            # The scan blanked other e-mail addresses than the pipeline found: only its
            # paragraphs that read the same with the right ones blanked still hold.
            spans = [(d.start, d.end) for d in scan.coordinates + scan.accounts]
            paragraph_phones = phones_by_paragraph(
                blank(text, emails + spans), self.phone_regions, self._rejected,
                earlier=(blank(text, scan.emails + spans), scan.phones),
            )
        # Some regions read a date such as 02.11.1952 as a phone number; a match that
        # is exactly a date is the date.
        date_spans = {(date.start, date.end) for date in dates}
        phones = [
            Detection(start, end, "PHONE", raw)
            for numbers in paragraph_phones.values()
            for start, end, raw in numbers
            if (start, end) not in date_spans
        ]
        candidates = found + addresses + scan.places + scan.accounts + scan.recognised + scan.coordinates
        candidates += phones + dates
        if scan.placeholders:
            candidates = [c for c in candidates if not overlaps_any(scan.placeholders, c)]
        return resolve_overlaps(candidates)


# The proper nouns that no entity holds, and what may continue a person's name.
_LOOSE = (PROPER, SUBJECT, LOOSE)
_JOINABLE = ("PERSON", "LOCATION", OTHER, *_LOOSE)
# The entities that a street word before or after them makes a street's name.
_STREET_NAMED = ("LOCATION", OTHER)


def _within_any(spans, detection):
    """Whether the detection lies within one of spans, which are sorted and disjoint."""
    index = bisect.bisect_right(spans, (detection.start, float("inf"))) - 1
    return index >= 0 and spans[index][1] >= detection.end


class PatternScan(NamedTuple):
    """What the patterns find in one text, which needs nothing of the pipeline.

    Phone numbers are looked for with the findings that outrank them blanked, and of
    those the e-mail addresses come from the pipeline; the scan blanks the likely ones
    (emails) instead and keeps its numbers by paragraph, so that the paragraphs that a
    different set of addresses leaves alike need no second look. Dates are (start, end,
    value); coordinates, accounts (IBAN, CARD), street addresses, the places known by
    their shape and what the recognisers find (identifiers, plates, IP addresses) are
    Detections, spans (start, end).
    """

    coordinates: list
    dates: list
    placeholders: list
    emails: list
    phones: dict
    accounts: list
    addresses: list
    places: list
    recognised: list


# The kinds found by a recogniser record alone, in the order they are looked for.
RECOGNISERS = identifiers.RECOGNISERS + ip_addresses.RECOGNISERS + plates.RECOGNISERS


def scan_patterns(text, language, regions, rejected):
    """The PatternScan of text in a language, phone numbers read under regions."""
    coordinates = COORDINATES.find(text, language)
    emails = likely_emails(text)
    accounts = find_accounts(text)
    spans = [(d.start, d.end) for d in coordinates + accounts]
    blanked = blank(text, emails + spans)
    return PatternScan(
        coordinates,
        [(date.start, date.end, date.value) for date in find_dates(text, language)],
        [match.span() for match in PLACEHOLDER_PATTERN.finditer(text)],
        emails,
        phones_by_paragraph(blanked, regions, rejected),
        accounts,
        find_addresses(text, language),
        find_compound_places(text),
        find_all(RECOGNISERS, text, language),
    )


# The pipeline's test of a token that looks like an e-mail address, and what its
# tokenizer splits off the ends of a word.
_LIKE_EMAIL = re.compile(r"[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]+")
_WORD_AROUND_AT = re.compile(r"(?<!\S)[\"'(\[{<«„“‘]*(\S*?@\S*?)[\"'.,;:!?)\]}>»“”’…]*(?!\S)")


def likely_emails(text):
    """The spans of the words that the pipeline will most likely take for e-mail
    addresses, sorted; a guess that only decides how much work is done twice."""
    if "@" not in text:
        return []
    return [match.span(1) for match in _WORD_AROUND_AT.finditer(text) if _LIKE_EMAIL.match(match[1])]
