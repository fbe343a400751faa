"""Finding personal details in projected texts.

Nothing detected here is ever logged or printed: values only travel to the Redactor.
"""

import bisect
import calendar
import collections
import contextlib
import itertools
import marshal
import os
import queue
import re
import sys
import threading
from dataclasses import dataclass, field
from decimal import Decimal
from operator import attrgetter
from typing import Literal, NamedTuple

import phonenumbers

from zara_deroru import models

Category = Literal["PERSON", "LOCATION", "EMAIL", "PHONE", "GPS", "DATE", "ORG"]


@dataclass(frozen=True, slots=True)
class Detection:
    """One finding; offsets count code points of the text given to the detector, end exclusive."""

    start: int
    end: int
    category: Category
    value: str


# The decimal dot is required so that integer pairs (dates, sizes, list numbers) never match.
# A dot after the pair ends a sentence unless a digit follows, as in runs like 1.2.3.4.
GPS_PATTERN = re.compile(
    r"(?<![\w.+-])(?P<lat>[+-]?\d{1,3}\.\d+)\s*[,;]\s*(?P<lon>[+-]?\d{1,3}\.\d+)(?!\w|\.\d)"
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
    def phone_regions(self):
        if isinstance(self.phone_region, str):
            return (self.phone_region,)
        return tuple(self.phone_region)

    def batch(self, texts):
        """Yield one list of detections per text, in the order of the texts."""
        texts = list(texts)
        if isinstance(self.nlp, PipelineProcess):
            run = self.nlp.run(texts, self.organizations)
        else:
            run = _LocalRun(self.nlp, texts, self.organizations)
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
                yield self._findings(text, scans.popleft() if scans else self._scan(text), found)
        finally:
            run.close()

    def _scan(self, text):
        return scan_patterns(text, self.nlp.lang, self.phone_regions, self._rejected)

    def _findings(self, text, scan, found):
        """The findings in text, given its PatternScan and the pipeline's findings
        (entities and e-mail addresses)."""
        coordinates = [Detection(start, end, "GPS", value) for start, end, value in scan.coordinates]
        dates = [Detection(start, end, "DATE", value) for start, end, value in scan.dates]
        phones_by_paragraph = scan.phones
        emails = sorted((detection.start, detection.end) for detection in found if detection.category == "EMAIL")
        if emails != scan.emails:
            # The scan blanked other e-mail addresses than the pipeline found: only its
            # paragraphs that read the same with the right ones blanked still hold.
            spans = [(start, end) for start, end, _ in scan.coordinates]
            phones_by_paragraph = _phones_by_paragraph(
                _blank(text, emails + spans), self.phone_regions, self._rejected,
                earlier=(_blank(text, scan.emails + spans), scan.phones),
            )
        # Some regions read a date such as 02.11.1952 as a phone number; a match that
        # is exactly a date is the date.
        date_spans = {(date.start, date.end) for date in dates}
        phones = [
            Detection(start, end, "PHONE", raw)
            for numbers in phones_by_paragraph.values()
            for start, end, raw in numbers
            if (start, end) not in date_spans
        ]
        candidates = found + coordinates + phones + dates
        if scan.placeholders:
            candidates = [c for c in candidates if not _overlaps_any(scan.placeholders, c)]
        return resolve_overlaps(candidates)


class PatternScan(NamedTuple):
    """What the patterns find in one text, which needs nothing of the pipeline.

    Phone numbers are looked for with the findings that outrank them blanked, and of
    those the e-mail addresses come from the pipeline; the scan blanks the likely ones
    (emails) instead and keeps its numbers by paragraph, so that the paragraphs that a
    different set of addresses leaves alike need no second look. Findings are
    (start, end, value), spans (start, end).
    """

    coordinates: list
    dates: list
    placeholders: list
    emails: list
    phones: dict


def scan_patterns(text, language, regions, rejected):
    """The PatternScan of text in a language, phone numbers read under regions."""
    coordinates = [
        (match.start(), match.end(), match.group())
        for match in GPS_PATTERN.finditer(text)
        if abs(Decimal(match["lat"])) <= 90 and abs(Decimal(match["lon"])) <= 180
    ]
    emails = likely_emails(text)
    blanked = _blank(text, emails + [(start, end) for start, end, _ in coordinates])
    return PatternScan(
        coordinates,
        [(date.start, date.end, date.value) for date in find_dates(text, language)],
        [match.span() for match in PLACEHOLDER_PATTERN.finditer(text)],
        emails,
        _phones_by_paragraph(blanked, regions, rejected),
    )


# The pipeline's test of a token that looks like an e-mail address, and what its
# tokenizer splits off the ends of a word.
_LIKE_EMAIL = re.compile(r"[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]+")
_WORD_AROUND_AT = re.compile(r"(?<!\S)[\"'(\[{<«„“‘]*(\S*?@\S*?)[\"'.,;:!?)\]}>»“”’…]*(?!\S)")


def likely_emails(text):
    """The spans of the words that the pipeline will most likely take for e-mail
    addresses, sorted; a guess that only decides how much work is done twice."""
    return [match.span(1) for match in _WORD_AROUND_AT.finditer(text) if _LIKE_EMAIL.match(match[1])]


def _pipeline_findings(nlp, texts, organizations):
    """Yield, text by text, the entities and e-mail addresses that the pipeline finds,
    as (start, end, category, value) tuples, which a pipeline process sends as they are."""
    labels = dict(ENTITY_LABELS, ORG="ORG") if organizations else ENTITY_LABELS
    # The pipeline refuses a text longer than its max_length (a long plain-text file is a
    # single text), so such a text goes through it in pieces and its findings are put
    # back together at their offsets in the whole text. Each processed piece is read as
    # it arrives, so that only a batch of them is held at a time.
    pieces = (
        (piece, (index, offset, piece))
        for index, text in enumerate(texts)
        for offset, piece in _split(text, nlp.max_length)
    )
    docs = nlp.pipe(pieces, batch_size=BATCH_SIZE, as_tuples=True)
    for _, group in itertools.groupby(docs, key=lambda item: item[1][0]):
        found = []
        for doc, (_, offset, piece) in group:
            found += _doc_findings(doc, piece, offset, labels)
        yield found


def _doc_findings(doc, piece, offset, labels):
    """The entities with a category in labels and the e-mail addresses of doc, the
    processed piece, at offset in its text, as (start, end, category, value) tuples."""
    found = []
    for ent in doc.ents:
        category = labels.get(ent.label_)
        if category:
            # The piece's own characters: an entity's text is built anew from its tokens.
            start, end = ent.start_char, ent.end_char
            found.append((offset + start, offset + end, category, piece[start:end]))
    if "@" in piece:
        for token in _tokens_with_at_sign(doc, piece):
            if token.like_email:
                found.append((offset + token.idx, offset + token.idx + len(token.text), "EMAIL", token.text))
    return found


class _LocalRun:
    """The pipeline's findings for texts, from a pipeline loaded in this process."""

    def __init__(self, nlp, texts, organizations):
        self._found = _pipeline_findings(nlp, texts, organizations)

    def ready(self):
        # Taking runs the pipeline; nothing else is waited for.
        return True

    def take(self):
        return [Detection(*finding) for finding in next(self._found)]

    def close(self):
        self._found.close()


class PipelineProcess:
    """A language pipeline that a child process loads and runs.

    Loading the pipeline takes long, so the process is started before the document is
    read and loads it while this process reads the document; then this process scans
    each text for what needs no pipeline, merges and numbers while the child runs the
    pipeline on the other core. One run of texts at a time: a run that ends before all
    its texts are taken ends the process, and the next run starts another. It only
    speeds things up: should it fail to start or end early, the pipeline is loaded here
    and runs the texts it left.
    """

    def __init__(self, language, package, process=None):
        """process: one that models.start_pipeline_process started for package, if any."""
        self.lang = language
        self._package = package
        self._process = process or models.start_pipeline_process(package)

    def run(self, texts, organizations):
        """The pipeline's findings for texts, as a run with ready(), take() and close()."""
        # The run holds the process until it ends and hands it back only when every text
        # was taken, so that no run ever reads answers meant for another.
        process, self._process = self._process, None
        if process is not None and process.poll() is not None:
            _end(process)
            process = None
        if process is None:
            process = models.start_pipeline_process(self._package)
        return _ProcessRun(process, texts, organizations, self._package, self._hand_back)

    def _hand_back(self, process):
        if self._process is None:
            self._process = process
        else:
            _end(process)

    def close(self):
        """End the process that no run holds."""
        if self._process:
            _end(self._process)
            self._process = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


# Texts travel in bundles of at most so many texts or characters, and their findings too.
_BUNDLE_TEXTS = 64
_BUNDLE_CHARACTERS = 1 << 18
# What ends a run's texts on the pipe.
_END_OF_RUN = None


def _end(process, threads=()):
    """End process, then the threads that write to it and read from it."""
    # Whatever is left for it to do is not needed any more.
    process.kill()
    process.wait()
    for thread in threads:
        thread.join()
    # A write that failed leaves its bytes buffered, and closing writes them again into
    # a pipe that nobody reads: that fails too, but closes the pipe all the same.
    with contextlib.suppress(BrokenPipeError):
        process.stdin.close()
    process.stdout.close()


class _ProcessRun:
    """The pipeline's findings for texts from a pipeline process, handed over and
    answered through pipes as frames of marshalled plain values: whether organizations
    count, the bundles of texts and the end of the run, each bundle answered with the
    findings of its texts."""

    def __init__(self, process, texts, organizations, package, hand_back):
        self._process = process
        self._texts = texts
        self._organizations = organizations
        self._package = package
        self._hand_back = hand_back
        self._taken = 0
        self._local = None
        self._answered_exactly = False
        self._found = queue.SimpleQueue()
        # Threads feed the texts and read the findings, so that neither a full pipe nor
        # findings not yet there ever hold up this process's own work.
        self._threads = []
        if process is None:
            self._found.put(None)
            return
        self._threads = [
            threading.Thread(target=self._feed, daemon=True),
            threading.Thread(target=self._read, daemon=True),
        ]
        for thread in self._threads:
            thread.start()

    def _feed(self):
        try:
            stream = self._process.stdin
            _write_frame(stream, self._organizations)
            for bundle in _bundles(self._texts):
                _write_frame(stream, bundle)
            _write_frame(stream, _END_OF_RUN)
        except (OSError, ValueError):
            # The process will never have all the texts, so the run does not wait for
            # answers that cannot come: the texts it did not run are run here.
            self._found.put(None)

    def _read(self):
        try:
            answered = 0
            while answered < len(self._texts):
                for found in _read_frame(self._process.stdout):
                    self._found.put([Detection(*finding) for finding in found])
                    answered += 1
            self._answered_exactly = answered == len(self._texts)
        except Exception:
            # Whatever came instead of answers (an early end, a frame that is no value
            # or findings of the wrong shape), the texts left are run here.
            self._found.put(None)

    def ready(self):
        return self._local is not None or not self._found.empty()

    def take(self):
        """The next text's findings."""
        if self._local is None:
            found = self._found.get()
            if found is not None:
                self._taken += 1
                return found
            self._end_process()
            nlp = models.load_model(self._package)
            self._local = _LocalRun(nlp, self._texts[self._taken:], self._organizations)
        self._taken += 1
        return self._local.take()

    def close(self):
        if self._process and self._local is None and self._taken == len(self._texts):
            for thread in self._threads:
                thread.join()
            if self._answered_exactly:
                # Every answer was read, so the process waits for the next run.
                self._hand_back(self._process)
                self._process = None
        self._end_process()
        if self._local:
            self._local.close()

    def _end_process(self):
        if self._process:
            _end(self._process, self._threads)
            self._process = None


def _bundles(texts):
    bundle, characters = [], 0
    for text in texts:
        if bundle and (len(bundle) == _BUNDLE_TEXTS or characters + len(text) > _BUNDLE_CHARACTERS):
            yield bundle
            bundle, characters = [], 0
        bundle.append(text)
        characters += len(text)
    if bundle:
        yield bundle


def _write_frame(stream, value):
    data = marshal.dumps(value)
    stream.write(len(data).to_bytes(8, "little"))
    stream.write(data)
    stream.flush()


def _read_frame(stream):
    header = stream.read(8)
    size = int.from_bytes(header, "little") if len(header) == 8 else -1
    data = stream.read(size) if size >= 0 else b""
    if len(data) != size:
        raise EOFError("the frame ends early")
    return marshal.loads(data)


def serve_pipeline(package):
    """The pipeline process: loads the pipeline of package, then answers each bundle of
    texts read from standard input with a bundle of their findings on standard output,
    run after run, until its input ends."""
    # Frames go out through a copy of standard output, and whatever a library prints
    # goes where standard error goes.
    sink = os.fdopen(os.dup(sys.stdout.fileno()), "wb")
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())
    source = sys.stdin.buffer
    nlp = models.load_model(package)
    sizes = collections.deque()

    def texts():
        while (bundle := _read_frame(source)) is not _END_OF_RUN:
            sizes.append(len(bundle))
            yield from bundle

    with contextlib.suppress(EOFError):
        while True:
            organizations = _read_frame(source)
            answer = []
            for found in _pipeline_findings(nlp, texts(), organizations):
                answer.append(found)
                if len(answer) == sizes[0]:
                    _write_frame(sink, answer)
                    answer = []
                    sizes.popleft()


def _tokens_with_at_sign(doc, text):
    """The tokens of doc, the processed text, that hold an at sign, in order: an e-mail
    address holds one, and finding them through the text spares a walk over every token."""
    indices = {}
    at = text.find("@")
    while at >= 0:
        token = doc.char_span(at, at + 1, alignment_mode="expand")[0]
        indices[token.i] = token
        at = text.find("@", token.idx + len(token.text))
    return list(indices.values())


# A paragraph of a projected text: line breaks became spaces, so a paragraph break is a
# run of two or more. The matcher joins digit groups across such runs, so numbers that
# stand in paragraphs of their own would run together if it saw them in one text.
_PARAGRAPH = re.compile(r"\S+(?:\s\S+)*")
_DIGIT = re.compile(r"\d")
# A paragraph this short holds far fewer candidates than the matcher tries before it
# gives up; a longer one is cut at sentence ends.
_PHONE_PIECE = 10_000


def _phones_by_paragraph(text, regions, rejected, earlier=None):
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
    for offset, piece in _split(paragraph, _PHONE_PIECE):
        for region in regions:
            international = []
            for match in _RememberingMatcher(piece, region, rejected.setdefault(region, set())):
                start = at + offset + match.start
                numbers.setdefault((start, start + len(match.raw_string)), match.raw_string)
                if _INTERNATIONAL.match(match.raw_string):
                    international.append((match.start, match.end))
            # A number with a plus sign reads the same under every region, so the
            # next regions need not read it again.
            piece = _blank(piece, international)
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


def fewest_national_digits(region):
    """The fewest digits in which a valid number of region can be written without its
    country code: its shortest national number, less the digits that its rule for
    reading a national prefix may add."""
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


def _blank(text, spans):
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


@dataclass(frozen=True)
class DateWords:
    """How one language writes dates with month names.

    months holds, for January to December, the names of the month: full names, and
    abbreviations ending in a dot, which the text may leave out.
    """

    months: tuple[tuple[str, ...], ...]
    day_joint: str
    year_joint: str
    capitalised: bool = False
    month_first: bool = False


DATE_WORDS = {
    "en": DateWords(
        (("January", "Jan."), ("February", "Feb."), ("March", "Mar."), ("April", "Apr."),
         ("May",), ("June", "Jun."), ("July", "Jul."), ("August", "Aug."),
         ("September", "Sept.", "Sep."), ("October", "Oct."), ("November", "Nov."),
         ("December", "Dec.")),
        day_joint=r"(?:st|nd|rd|th)?\s+(?:of\s+)?",
        year_joint=r",?\s+",
        capitalised=True,
        month_first=True,
    ),
    "de": DateWords(
        (("Januar", "Jänner", "Jan.", "Jän."), ("Februar", "Feber", "Feb."), ("März", "Mär.", "Mrz."),
         ("April", "Apr."), ("Mai",), ("Juni", "Jun."), ("Juli", "Jul."), ("August", "Aug."),
         ("September", "Sept.", "Sep."), ("Oktober", "Okt."), ("November", "Nov."),
         ("Dezember", "Dez.")),
        day_joint=r"(?:\.\s*|\s+)",
        year_joint=r",?\s+",
        capitalised=True,
    ),
    "es": DateWords(
        (("enero", "ene."), ("febrero", "feb."), ("marzo", "mar."), ("abril", "abr."),
         ("mayo", "may."), ("junio", "jun."), ("julio", "jul."), ("agosto", "ago."),
         ("septiembre", "setiembre", "sept.", "sep.", "set."), ("octubre", "oct."),
         ("noviembre", "nov."), ("diciembre", "dic.")),
        day_joint=r"(?:\.?[º°ª])?\s+(?:de\s+)?",
        year_joint=r",?\s+(?:del?\s+)?",
    ),
    "fr": DateWords(
        (("janvier", "janv."), ("février", "fevrier", "févr.", "fevr.", "fév."), ("mars",),
         ("avril", "avr."), ("mai",), ("juin",), ("juillet", "juil."), ("août", "aout"),
         ("septembre", "sept."), ("octobre", "oct."), ("novembre", "nov."),
         ("décembre", "decembre", "déc.", "dec.")),
        day_joint=r"(?:er|re)?\s+",
        year_joint=r"\s+",
    ),
    "it": DateWords(
        (("gennaio", "gen."), ("febbraio", "feb."), ("marzo", "mar."), ("aprile", "apr."),
         ("maggio", "mag."), ("giugno", "giu."), ("luglio", "lug."), ("agosto", "ago."),
         ("settembre", "sett.", "set."), ("ottobre", "ott."), ("novembre", "nov."),
         ("dicembre", "dic.")),
        day_joint=r"[º°]?\s+",
        year_joint=r",?\s+(?:del\s+)?",
    ),
}

# Numbers glued to a word, a dot, a slash or a decimal comma belong to something else:
# versions (3.8.0), section numbers (1.2.3), ratios (120/80), quantities (12,5).
_NUMBER_START = r"(?<![\w./])(?<!\d[,-])"
_NUMBER_END = r"(?!\w|[.,/-]\d)"
_DAY = r"(?P<day>\d{1,2})"
_YEAR = r"(?P<year>\d{4})" + _NUMBER_END

NUMERIC_DATE = re.compile(
    _NUMBER_START + r"(?P<first>\d{1,2})(?P<sep>[./-])(?P<second>\d{1,2})(?P=sep)(?P<year>\d{4}|\d{2})"
    + _NUMBER_END
)
ISO_DATE = re.compile(
    _NUMBER_START + r"(?P<year>\d{4})(?P<sep>[-/])(?P<month>\d{1,2})(?P=sep)(?P<day>\d{1,2})" + _NUMBER_END
)


def _month_names(words):
    """Alternatives of every month name, longest first; abbreviations with an optional dot."""
    names = sorted((name for names in words.months for name in names), key=len, reverse=True)
    alternatives = []
    for name in names:
        stem = re.escape(name.rstrip("."))
        # Capitalised languages write "may" and "march" in lower case as other words.
        alternative = f"{stem[0]}(?i:{stem[1:]})" if words.capitalised else f"(?i:{stem})"
        alternatives.append(alternative + (r"\.?" if name.endswith(".") else ""))
    return f"(?P<month>{'|'.join(alternatives)})(?!\\w)"


def _written_patterns(words):
    month = _month_names(words)
    patterns = [
        r"(?<![\w.,])(?:" + _DAY + words.day_joint + ")?" + month
        + "(?:" + words.year_joint + _YEAR + ")?"
    ]
    if words.month_first:
        patterns.append(
            r"(?<![\w.,])" + month + r"\s+(?:the\s+)?" + _DAY + r"(?:st|nd|rd|th)?(?!\w)"
            + "(?:" + words.year_joint + _YEAR + ")?"
        )
    return [re.compile(pattern) for pattern in patterns]


_WRITTEN_DATES = {language: _written_patterns(words) for language, words in DATE_WORDS.items()}
# Month numbers by language and lower-cased name; abbreviations without their dot.
_MONTH_NUMBERS = {
    language: {
        name.rstrip(".").casefold(): number
        for number, names in enumerate(words.months, start=1)
        for name in names
    }
    for language, words in DATE_WORDS.items()
}
_ABBREVIATIONS = {
    language: {name.rstrip(".").casefold() for names in words.months for name in names if name.endswith(".")}
    for language, words in DATE_WORDS.items()
}


def find_dates(text, language):
    """Dates written with digits or with a month name of the language, as DATE findings.

    A date needs a day and a month or a month and a year, so a bare year or month never
    counts. Numbers are read day first; English also reads them month first. Languages
    without a table of month names get only the dates written with digits.
    """
    spans = [match for match in NUMERIC_DATE.finditer(text) if _is_numeric_date(match, language)]
    spans += [
        match for match in ISO_DATE.finditer(text) if _is_date(match["day"], match["month"], match["year"])
    ]
    for pattern in _WRITTEN_DATES.get(language, ()):
        spans += [match for match in pattern.finditer(text) if _is_written_date(match, language)]
    return [Detection(match.start(), match.end(), "DATE", match.group()) for match in spans]


def _is_numeric_date(match, language):
    first, second, year = match["first"], match["second"], match["year"]
    # Two-digit years after dots look like versions (1.2.10, 3.10.12) unless padded (01.02.10).
    if match["sep"] == "." and len(year) == 2 and min(len(first), len(second)) < 2:
        return False
    readings = [(first, second), (second, first)] if language == "en" else [(first, second)]
    return any(_is_date(day, month, year) for day, month in readings)


def _is_written_date(match, language):
    day, name, year = match["day"], match["month"], match["year"]
    if not (day or year):
        return False
    stem = name.rstrip(".").casefold()
    # An abbreviation without its dot is often a word of its own ("1 set"), so it
    # counts only with a year.
    if stem in _ABBREVIATIONS[language] and not name.endswith(".") and not year:
        return False
    return _is_date(day or 1, _MONTH_NUMBERS[language][stem], year)


def _is_date(day, month, year):
    """Whether day and month (numbers or digit strings) exist; a two-digit or missing
    year allows 29 February."""
    day, month = int(day), int(month)
    if year is not None and len(year) == 4:
        full_year = int(year)
        if not 1000 <= full_year <= 2999:
            return False
    else:
        full_year = 2000
    return 1 <= month <= 12 and 1 <= day <= calendar.monthrange(full_year, month)[1]


def _split(text, limit):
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


def _overlaps_any(spans, detection):
    """Whether the detection overlaps one of spans, which are sorted and pairwise disjoint.

    Disjoint spans sorted by start are sorted by end too, so of the spans that start
    before the detection ends only the last can reach into it.
    """
    before_end = bisect.bisect_left(spans, (detection.end,))
    return before_end > 0 and spans[before_end - 1][1] > detection.start


_INSIDE, _EMPTY = 1, 2
_START = attrgetter("start")
# Up to this many findings in one cluster, testing each against the accepted ones is
# cheaper than building slots for them.
_PAIRWISE_AT_MOST = 24


def _rank(detection):
    return PRIORITY[detection.category], detection.start - detection.end, detection.start


def resolve_overlaps(detections):
    """Keep the findings that win by category rank, then length, then position; sorted by start.

    Walked by start, the findings fall into clusters that no finding of another cluster
    overlaps: a cluster ends where nothing before reaches past the next start. Each is
    resolved on its own, so the work stays linear in the number of findings; findings
    with the same start share a cluster so that their order is the rank order.
    """
    result = []
    cluster = []
    reach = start = -1
    for detection in sorted(detections, key=_START):
        if detection.start >= reach and detection.start != start:
            _resolve_cluster(cluster, result)
            cluster = [detection]
        else:
            cluster.append(detection)
        start = detection.start
        reach = max(reach, detection.end)
    _resolve_cluster(cluster, result)
    return result


def _resolve_cluster(cluster, result):
    """Appends the cluster's winners to result by start, ties in rank order."""
    if len(cluster) < 2:
        result += cluster
        return
    ranked = sorted(cluster, key=_rank)
    if len(ranked) <= _PAIRWISE_AT_MOST:
        accepted = []
        for candidate in ranked:
            if not any(candidate.start < a.end and a.start < candidate.end for a in accepted):
                accepted.append(candidate)
    else:
        accepted = _accepted_by_slots(ranked)
    accepted.sort(key=_START)
    result += accepted


def _accepted_by_slots(ranked):
    """The winners of a large cluster, in rank order.

    Every place where a finding starts or ends becomes a slot at an even index, the
    stretch up to the next such place a slot at the odd index after it. A finding owns
    the slots strictly inside it, an empty one the slot of its place; a finding overlaps
    an accepted one exactly when it owns one of its slots (two empty ones never overlap,
    so their marks differ). Accepted findings never share slots, so marking them costs
    at most one pass over all slots, and a test is a byte search that stops early.
    """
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
    return accepted
