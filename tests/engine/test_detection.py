import random
import re
import select
import signal

import phonenumbers
import pytest
import spacy
from spacy.tokens import Doc, Span

from zara_deroru import models
from zara_deroru.detection import detector as detector_module
from zara_deroru.detection import pipeline_process
from zara_deroru.detection.dates import find_dates
from zara_deroru.detection.detector import Detector, likely_emails, scan_patterns
from zara_deroru.findings import PRIORITY, Detection
from zara_deroru.detection.overlaps import resolve_overlaps
from zara_deroru.detection.phones import FEWEST_INTERNATIONAL_DIGITS, fewest_national_digits, phones_by_paragraph
from zara_deroru.detection.pieces import blank
from zara_deroru.detection.pipeline_process import PipelineProcess


def find_phone_numbers(text, regions, masked=(), rejected=None):
    """The phone numbers of text as the scan reads them, with the masked findings
    blanked; rejected, a dict by region, keeps turned-down candidates across calls."""
    blanked = blank(text, [(detection.start, detection.end) for detection in masked])
    paragraphs = phones_by_paragraph(blanked, regions, {} if rejected is None else rejected)
    return [Detection(start, end, "PHONE", raw) for numbers in paragraphs.values() for start, end, raw in numbers]


def detect(detector, text):
    return next(detector.batch([text]))


def found(detections):
    return [(d.start, d.end, d.category, d.value) for d in detections]


def test_email_addresses_come_from_tokens(detector):
    text = "Mail john.smith@example.com, or anna@example.org."
    assert found(detect(detector, text)) == [
        (5, 27, "EMAIL", "john.smith@example.com"),
        (32, 48, "EMAIL", "anna@example.org"),
    ]



def _random_texts(seed, count, alphabet):
    rng = random.Random(seed)
    return ["".join(rng.choice(alphabet) for _ in range(rng.randrange(1, 60))) for _ in range(count)]


def test_email_addresses_are_every_token_that_looks_like_one(detector):
    # Texts full of at signs, dots and breaking characters, against a walk over every token.
    pieces = ["@", "@", "a", "b.c", ".", "-", "x@y.org", " ", "  ", ",", "(", ")", "'", "1", "é", "@@", "…"]
    texts = _random_texts("emails", 400, pieces) + ["a@b@c.com d@e.fr", "@start.com x@", "mail:x@y.com;z@w.at"]
    for text in texts:
        doc = detector.nlp(text)
        walked = [(t.idx, t.idx + len(t.text), "EMAIL", t.text) for t in doc if t.like_email]
        assert [f for f in found(detect(detector, text)) if f[2] == "EMAIL"] == walked, text


# Addresses, numbers, dates and coordinates in surroundings where the scan's guess of the
# addresses and the pipeline's tokens part ways now and then.
SCANNED = _random_texts(
    "scans", 300,
    ["@", "x@y.org", "(a@b.at)", "a@b.at.", "0664 123 4567", "0664123456@sms.at", "+43 1 234 5678", "12.03.2024",
     "48.2, 16.3", " ", "  ", ",", ")", "'", "1", "a", "Vienna", "Globex", "[PHONE_1]", "-"],
)


@pytest.mark.parametrize("organizations", [False, True])
def test_a_pipeline_process_finds_what_the_pipeline_here_finds(pipeline, organizations):
    nlp = pipeline("en")
    tokens = [nlp(text) for text in SCANNED]
    addresses = [sorted((t.idx, t.idx + len(t.text)) for t in doc if t.like_email) for doc in tokens]
    assert any(likely_emails(text) != real for text, real in zip(SCANNED, addresses))
    here = list(Detector(nlp, organizations=organizations).batch(SCANNED))
    with PipelineProcess("en", models.MODELS["en"]) as process:
        detector = Detector(process, organizations=organizations)
        assert list(detector.batch(SCANNED)) == here
        # A run left early leaves answers on their way, which no later run may read.
        left = detector.batch(SCANNED)
        assert next(left) == here[0]
        left.close()
        assert list(detector.batch(SCANNED)) == list(detector.batch(SCANNED[:5])) + here[5:]


def test_numbers_beside_addresses_that_the_scan_did_not_guess_are_read_again(pipeline, monkeypatch):
    # Left in place, the address's digits join the number and spoil it.
    text = "call (650) 253-0000 12@x.org or ring 020 7946 0958 7@x.org"
    detector = Detector(pipeline("en"), phone_region=("US", "GB"))
    assert find_phone_numbers(text, detector.phone_regions) == []
    right = found(detect(detector, text))
    assert [value for *_, category, value in right if category == "PHONE"] == ["(650) 253-0000", "020 7946 0958"]
    monkeypatch.setattr(detector_module, "likely_emails", lambda text: [])
    assert found(detect(detector, text)) == right


# What a pipeline process may do instead of answering, as the code it runs. A frame of
# four bytes that are no marshalled value, and findings of the wrong shape:
JUNK = "import sys; sys.stdout.buffer.write((4).to_bytes(8, 'little') + b'junk'); sys.stdout.flush()"
WRONG_SHAPE = (
    "import sys, marshal; d = marshal.dumps([[(1,)]]);"
    " sys.stdout.buffer.write(len(d).to_bytes(8, 'little') + d); sys.stdout.flush()"
)
# A child that closes its input first stays until it is ended: one found dead would be
# replaced by a new one before any text is fed.
CLOSES_INPUT = "import os; os.close(0)"
STAYS = "import time; time.sleep(60)"


@pytest.mark.parametrize(
    "awaited, child",
    [
        pytest.param(None, "import sys", id="ends silently"),
        pytest.param(None, "import os; os.kill(os.getpid(), 9)", id="is killed"),
        pytest.param(None, JUNK, id="junk"),
        pytest.param(None, WRONG_SHAPE, id="wrong shape"),
        pytest.param("end", "import sys", id="ends before the run"),
        pytest.param("input closed", f"{CLOSES_INPUT}; os.close(1); {STAYS}", id="closes input, ends silently"),
        pytest.param("input closed", f"{CLOSES_INPUT}; {JUNK}; {STAYS}", id="closes input, then junk"),
        pytest.param("input closed", f"{CLOSES_INPUT}; {WRONG_SHAPE}; {STAYS}", id="closes input, then wrong shape"),
        pytest.param("input closed", f"{CLOSES_INPUT}; {STAYS}", id="closes input, stays silent"),
    ],
)
def test_texts_that_the_pipeline_process_leaves_are_run_here(detector, monkeypatch, awaited, child):
    """awaited: what the child does before the run starts, which the test waits for."""
    here = list(detector.batch(SCANNED))
    monkeypatch.setattr(models, "PIPELINE_MAIN", child)
    started = []

    def start(package, workers=None, start=models.start_pipeline_process):
        started.append(start(package, workers))
        return started[-1]

    monkeypatch.setattr(models, "start_pipeline_process", start)
    process = start(models.MODELS["en"])
    if awaited == "end":
        process.wait()
    elif awaited == "input closed":
        # Nothing reads the texts from the first one on, so every write fails.
        poller = select.poll()
        poller.register(process.stdin, select.POLLERR)
        assert poller.poll(60_000) and process.poll() is None, "the child kept its input open or ended"
    with PipelineProcess("en", models.MODELS["en"], process) as pipeline_process:
        assert list(Detector(pipeline_process).batch(SCANNED)) == here
    if awaited == "input closed":
        # Ended by the run, which does not wait for what can no longer come.
        assert process.returncode == -signal.SIGKILL
    # Every process that was started is reaped and its pipes closed.
    ended = [(p.returncode is not None, p.stdin.closed, p.stdout.closed) for p in started]
    assert ended == [(True, True, True)] * len(started)


def test_a_pipeline_process_that_cannot_start_leaves_the_texts_to_the_pipeline_here(detector, monkeypatch):
    monkeypatch.setattr(models.sys, "executable", "/nonexistent/python")
    with PipelineProcess("en", models.MODELS["en"]) as process:
        assert list(Detector(process).batch(SCANNED[:20])) == list(detector.batch(SCANNED[:20]))


def test_numbers_of_paragraphs_that_read_alike_are_lent_the_others_read_again():
    rng = random.Random("lent")
    for text in SCANNED:
        def spans():
            return sorted((start, start + rng.randrange(1, 12)) for start in rng.sample(range(len(text)), min(3, len(text))))

        right, guessed = blank(text, spans()), blank(text, spans())
        regions = ("AT", "DE")
        earlier = (guessed, phones_by_paragraph(guessed, regions, {}))
        assert phones_by_paragraph(right, regions, {}, earlier=earlier) == phones_by_paragraph(right, regions, {}), text


def test_fewest_international_digits_bound_every_region():
    metadata = [phonenumbers.PhoneMetadata.metadata_for_region(r) for r in phonenumbers.SUPPORTED_REGIONS]
    metadata += [phonenumbers.PhoneMetadata.metadata_for_nongeo_region(c)
                 for c in phonenumbers.COUNTRY_CODES_FOR_NON_GEO_REGIONS]
    # Each rule refers to a digit group of the number at most once, so it adds only its own digits.
    assert all(len(re.findall(r"\\\d", m.national_prefix_transform_rule or "")) <= 1 for m in metadata)
    fewest = [len(str(m.country_code)) + min(m.general_desc.possible_length)
              - len(re.findall(r"\d", re.sub(r"\\\d", "", m.national_prefix_transform_rule or "")))
              for m in metadata]
    assert min(fewest) == FEWEST_INTERNATIONAL_DIGITS
    assert [fewest_national_digits(region) for region in ("US", "GB", "DE", "GG")] == [10, 7, 4, 3]


@pytest.mark.parametrize(
    ("text", "region", "numbers"),
    [
        # Shortest numbers of their regions and in international form, beside shorter digit runs.
        ("ruf 01687 oder 0168 an", "DE", ["01687"]),
        ("ruf 01115 oder 1115 an", "AT", ["01115"]),
        ("call +683 4193 or 683 419", "GB", ["+683 4193"]),
        ("ruf ０１６８７ oder ٠١٦٨٧ an", "DE", ["０１６８７", "٠١٦٨٧"]),
    ],
)
def test_short_numbers_are_still_found(text, region, numbers):
    plain = [m.raw_string for m in phonenumbers.PhoneNumberMatcher(text, region)]
    assert [d.value for d in find_phone_numbers(text, (region,))] == plain == numbers


@pytest.mark.parametrize(
    ("spans", "blanked"),
    [
        ([], "0664 123@4567 x"),
        ([(4, 9), (0, 2)], "  64     4567 x"),
        # Overlapping and nested spans, empty ones and one reaching the end.
        ([(2, 8), (5, 11), (6, 7), (3, 3), (13, 15)], "06         67  "),
    ],
)
def test_blanking_replaces_every_character_of_the_spans(spans, blanked):
    assert blank("0664 123@4567 x", spans) == blanked


def test_one_region_finds_what_the_library_finds():
    # Single paragraphs under one region, where nothing but speed sets the two apart.
    pieces = ["0664 123 4567", "030 901820", "+43 1 234 5678", "12.03.2024", "0043 664 1234567", "x", "ext. 12",
              "01687", "01115", "+683 4193", "０１６８７",
              "a", "$", " ", "/", "-", "(", ")", "+", "1", "07", "12/25", "10:30", ".", "ｘ", "١٢", "\u00a0"]
    texts = [re.sub(r"\s{2,}", " ", text).strip() for text in _random_texts("library", 300, pieces)]
    texts += [f"ruf {piece} an" for piece in pieces]
    for region in ("AT", "DE", "US", "GB"):
        for text in texts:
            plain = [(m.start, m.end, "PHONE", m.raw_string) for m in phonenumbers.PhoneNumberMatcher(text, region)]
            assert found(find_phone_numbers(text, (region,))) == plain, text


def test_remembered_rejections_change_no_phone_finding():
    # The same candidates over and over, in surroundings that decide whether they pass:
    # a letter or currency sign beside a number turns it down, a space does not.
    pieces = ["0664 123 4567", "030 901820", "+43 1 234 5678", "12.03.2024", "x", "a", "$", "%", " ", "  ",
              "/", "-", "(", ")", "1", "7", "ext. 12", "."]
    texts = _random_texts("phones", 300, pieces)
    texts += ["a0664 123 4567", " 0664 123 4567", "0664 123 4567a", "0664 123 4567 "]
    for regions in [("AT",), ("DE", "AT", "CH"), ("US", "GB")]:
        rejected = {}
        for text in texts:
            assert find_phone_numbers(text, regions, rejected=rejected) == find_phone_numbers(text, regions), text
        assert rejected, "no candidate was ever turned down"

@pytest.mark.parametrize(
    ("text", "region", "phones"),
    [
        ("call +43 1 234 5678.", "AT", [(5, 19, "+43 1 234 5678")]),
        ("ruf 0043 1 2345678 an", "AT", [(4, 18, "0043 1 2345678")]),
        # Without an international prefix the region decides what a number is.
        ("Tel. 0664 123 4567", "AT", [(5, 18, "0664 123 4567")]),
        ("Tel. 0664 123 4567", "US", []),
        ("ring (650) 253-0000", "US", [(5, 19, "(650) 253-0000")]),
        ("ring (650) 253-0000", "AT", []),
    ],
)
def test_phone_numbers_use_the_region(pipeline, text, region, phones):
    detections = detect(Detector(pipeline("en"), phone_region=region), text)
    assert found(detections) == [(start, end, "PHONE", raw) for start, end, raw in phones]


def test_date_inside_a_phone_number_gives_way(detector, pipeline):
    text = "call 0664 12.03.2024 now"
    assert [e.label_ for e in pipeline("en")(text).ents] == ["DATE"]
    assert found(detect(detector, text)) == [(5, 20, "PHONE", "0664 12.03.2024")]


@pytest.mark.parametrize("region", ["XX", "at", "", "AUT"])
def test_unknown_phone_region_is_refused(pipeline, region):
    message = r"^Unsupported phone region; use an ISO country code such as AT or US\.$"
    with pytest.raises(ValueError, match=message):
        Detector(pipeline("en"), phone_region=region)


@pytest.mark.parametrize(
    ("text", "pairs"),
    [
        ("at 48.2082, 16.3738 now", ["48.2082, 16.3738"]),
        ("at (48.2082, 16.3738).", ["48.2082, 16.3738"]),
        ("48.2082;16.3738", ["48.2082;16.3738"]),
        ("+12.5 ;\t-180.0", ["+12.5 ;\t-180.0"]),
        ("-90.0, 180.0", ["-90.0, 180.0"]),
        # Other decimal digits are read by their value.
        ("\u0664\u0668.\u0662, \u0661\u0666.\u0663", ["\u0664\u0668.\u0662, \u0661\u0666.\u0663"]),
        ("48, 16", []),
        ("91.5, 16.3", []),
        ("90.0001, 0.0", []),
        ("10.0, 180.5", []),
        ("x48.2, 16.3", []),
        # A full stop ends the sentence; a dot followed by a digit continues the number.
        ("We met at 48.2082, 16.3738.", ["48.2082, 16.3738"]),
        ("48.2, 16.3.5", []),
        ("48.2, 16.35.1", []),
        ("48.2, 16.3x", []),
        ("1.48.2, 16.3", []),
        ("1000.5, 2.0", []),
        # A pair out of range is skipped whole: no pair is looked for inside it.
        ("91.0, 10.0, 20.0", []),
        ("91.0, 10.0 and 20.0, 30.0", ["20.0, 30.0"]),
    ],
)
def test_coordinate_pairs(detector, text, pairs):
    detections = detect(detector, text)
    assert [(d.category, d.value) for d in detections] == [("GPS", pair) for pair in pairs]
    assert all(text[d.start : d.end] == d.value for d in detections)


@pytest.mark.parametrize(
    ("language", "organizations", "text", "expected"),
    [
        (
            "en",
            False,
            "John Smith flew from Heathrow Airport over the Alps to Vienna on Monday for Globex.",
            [("John Smith", "PERSON"), ("Heathrow Airport", "LOCATION"), ("the Alps", "LOCATION"),
             ("Vienna", "LOCATION"), ("Monday", "DATE")],
        ),
        ("en", True, "Globex in London", [("Globex", "ORG"), ("London", "LOCATION")]),
        (
            "de",
            False,
            "Hans Müller (Siemens) fuhr nach Wien, Deutsch.",
            [("Hans Müller", "PERSON"), ("Wien", "LOCATION")],
        ),
        ("de", True, "Hans Müller (Siemens), Deutsch.", [("Hans Müller", "PERSON"), ("Siemens", "ORG")]),
    ],
)
def test_entity_labels_map_to_categories(pipeline, language, organizations, text, expected):
    detections = detect(Detector(pipeline(language), organizations=organizations), text)
    assert [(d.value, d.category) for d in detections] == expected
    assert all(text[d.start : d.end] == d.value for d in detections)


def parsed(detector, words, entities):
    """A processed document with exactly the given tokens and entities (token ranges)."""
    doc = Doc(detector.nlp.vocab, words=words, spaces=[False] * len(words))
    doc.ents = [Span(doc, start, end, label) for start, end, label in entities]
    return doc


@pytest.mark.parametrize(
    ("words", "entities", "kept"),
    [
        (["Anna", " ", "[PERSON_2]"], [(0, 3, "PERSON")], []),
        (["Anna", "[PERSON_2]"], [(0, 1, "PERSON")], ["Anna"]),
        (["[PERSON_2]", "Anna"], [(1, 2, "PERSON")], ["Anna"]),
        (["[PERSON_2]", "Anna"], [(0, 2, "PERSON")], []),
        # Any category, Unicode digits and leading zeros; ORG placeholders although ORG is off.
        (["[DATE_\u0663]", " ", "Wien"], [(0, 3, "LOC")], []),
        (["[ORG_007]", " ", "Wien"], [(0, 3, "GPE")], []),
        (["[PERSON]", " ", "Wien"], [(0, 3, "GPE")], ["[PERSON] Wien"]),
        (["[Person_1]", " ", "Wien"], [(0, 3, "GPE")], ["[Person_1] Wien"]),
    ],
)
def test_findings_over_existing_placeholders_are_dropped(detector, words, entities, kept):
    doc = parsed(detector, words, entities)
    scan = scan_patterns(doc.text, "en", detector.phone_regions, {})
    pipeline_found = pipeline_process._doc_findings(doc, doc.text, 0, pipeline_process.ENTITY_LABELS)
    found = detector._findings(doc.text, scan, [Detection(*finding) for finding in pipeline_found], [])
    assert [d.value for d in found] == kept


def test_coordinates_next_to_a_placeholder_survive(detector):
    assert found(detect(detector, "[GPS_1]48.2, 16.3")) == [(7, 17, "GPS", "48.2, 16.3")]


def test_batch_keeps_the_order_of_the_texts(detector):
    texts = [f"{i}: John Smith" if i % 3 else f"{i}: Vienna, Paris" for i in range(75)]
    results = list(detector.batch(texts))
    assert len(results) == len(texts)
    for i, detections in enumerate(results):
        expected = ["PERSON"] if i % 3 else ["LOCATION", "LOCATION"]
        assert [d.category for d in detections] == expected
        assert all(texts[i][d.start : d.end] == d.value for d in detections)


@pytest.mark.parametrize(("limit", "cut_at_breaks"), [(1, False), (7, False), (30, False), (64, True), (90, True)])
def test_texts_over_the_pipeline_limit_go_through_in_pieces(limit, cut_at_breaks):
    # A fresh pipeline, since the limit is set on the pipeline itself.
    detector = Detector(spacy.load("en_core_web_md"))
    text = (
        "John Smith met Anna Meier in Vienna.  Mail jane@example.com by 12 March 2024.  "
        "Call +43 1 5551234 at 48.2082, 16.3738 in  London"
    )
    whole = detect(detector, text)
    detector.nlp.max_length = limit
    pieces = detect(detector, text)
    assert all(text[d.start : d.end] == d.value for d in pieces)
    if cut_at_breaks:
        # Cuts at paragraph breaks keep every finding whole.
        assert pieces == whole
    else:
        # Even cuts inside words find no more than the whole text and keep their offsets.
        assert {(d.start, d.end) for d in pieces if d.category in ("PHONE", "GPS")} <= {
            (d.start, d.end) for d in whole
        }


def test_empty_texts_keep_their_place_beside_long_ones(detector):
    long_text = "Vienna " * 200
    detector.nlp.max_length, limit = 100, detector.nlp.max_length
    try:
        results = list(detector.batch(["", long_text, "", "Paris"]))
    finally:
        detector.nlp.max_length = limit
    assert [len(r) for r in results] == [0, 200, 0, 1]


def d(start, end, category):
    return Detection(start, end, category, f"{category}@{start}")


@pytest.mark.parametrize(
    ("candidates", "accepted"),
    [
        ([], []),
        # Rank beats length.
        ([d(0, 10, "LOCATION"), d(2, 6, "PERSON")], [d(2, 6, "PERSON")]),
        ([d(0, 30, "ORG"), d(5, 8, "DATE"), d(10, 12, "PHONE")], [d(5, 8, "DATE"), d(10, 12, "PHONE")]),
        ([d(0, 20, "PHONE"), d(4, 8, "GPS"), d(6, 9, "EMAIL")], [d(6, 9, "EMAIL")]),
        # Within a rank the longer span wins, and at equal length the earlier one.
        ([d(0, 4, "PERSON"), d(2, 9, "PERSON")], [d(2, 9, "PERSON")]),
        ([d(3, 7, "DATE"), d(1, 5, "DATE")], [d(1, 5, "DATE")]),
        # Equal in every key: the first given wins.
        ([Detection(0, 4, "DATE", "a"), Detection(0, 4, "DATE", "b")], [Detection(0, 4, "DATE", "a")]),
        # Spans that only touch are both kept, and the result is sorted by start.
        (
            [d(5, 9, "DATE"), d(0, 5, "PERSON"), d(9, 12, "EMAIL")],
            [d(0, 5, "PERSON"), d(5, 9, "DATE"), d(9, 12, "EMAIL")],
        ),
        # Only accepted findings block later ones.
        ([d(0, 10, "LOCATION"), d(8, 12, "PERSON"), d(0, 5, "DATE")], [d(0, 5, "DATE"), d(8, 12, "PERSON")]),
        # An empty finding overlaps only a span around its place, never another empty one.
        ([d(4, 4, "EMAIL"), d(4, 4, "GPS"), d(0, 4, "DATE"), d(4, 9, "DATE"), d(2, 6, "ORG")],
         [d(0, 4, "DATE"), d(4, 4, "EMAIL"), d(4, 4, "GPS"), d(4, 9, "DATE")]),
        ([d(3, 8, "EMAIL"), d(5, 5, "GPS"), d(8, 8, "PHONE")], [d(3, 8, "EMAIL"), d(8, 8, "PHONE")]),
        # Between accepted findings, exactly what fits the gaps is taken.
        (
            [d(0, 3, "EMAIL"), d(10, 15, "EMAIL"), d(20, 25, "EMAIL"), d(2, 21, "PERSON"),
             d(15, 20, "DATE"), d(3, 10, "DATE"), d(24, 30, "DATE"), d(25, 26, "DATE")],
            [d(0, 3, "EMAIL"), d(3, 10, "DATE"), d(10, 15, "EMAIL"), d(15, 20, "DATE"),
             d(20, 25, "EMAIL"), d(25, 26, "DATE")],
        ),
    ],
)
def test_resolve_overlaps(candidates, accepted):
    assert resolve_overlaps(candidates) == accepted


@pytest.mark.parametrize(
    ("language", "text", "dates"),
    [
        ("en", "Seen on 12 March 2024.", ["12 March 2024"]),
        ("en", "March 12, 2024 and March 3rd", ["March 12, 2024", "March 3rd"]),
        ("en", "the 12th of March 2024, 1st May", ["12th of March 2024", "1st May"]),
        ("en", "since March 2024; Sept. 2019; Dec 2023", ["March 2024", "Sept. 2019", "Dec 2023"]),
        # English reads digits day first and month first.
        ("en", "03/12/2024, 12/31/2024, 31/12/24, 2024-03-12", ["03/12/2024", "12/31/2024", "31/12/24", "2024-03-12"]),
        ("de", "Am 12. März 2024 und 1. Mai", ["12. März 2024", "1. Mai"]),
        ("de", "seit März 2024, Jänner 2020, 3.12.2023, 01.02.10", ["März 2024", "Jänner 2020", "3.12.2023", "01.02.10"]),
        ("es", "El 3 de mayo de 2021 y el 1º de enero", ["3 de mayo de 2021", "1º de enero"]),
        ("es", "desde septiembre de 2006, 12/03/2021, 5-6-2020", ["septiembre de 2006", "12/03/2021", "5-6-2020"]),
        ("fr", "Le 1er janvier 2020 et le 12 févr. 2024", ["1er janvier 2020", "12 févr. 2024"]),
        ("fr", "En mars 2020, le 3 mai, 14.07.1789", ["mars 2020", "3 mai", "14.07.1789"]),
        ("it", "Il 12 marzo 2024 e il 1º maggio", ["12 marzo 2024", "1º maggio"]),
        ("it", "da settembre del 2019, 1 set 2024, 25/12/2020", ["settembre del 2019", "1 set 2024", "25/12/2020"]),
        # Never a bare year or month, a version, a time, a ratio, a quantity, a section number.
        ("en", "In 2024, in March, version 3.8.0 and 1.2.10 at 10:30, 120/80, 12,5 kg, 1.2.3", []),
        ("de", "Kapitel 1.2.3, Python 3.10.12, 12,5 mg, RR 120/80 mmHg, im Mai, 1. Platz", []),
        # Lower-case English month names are other words; bare abbreviations other words too.
        ("en", "they may 12 times march 2024", []),
        ("it", "1 set di pentole, 3 mar", []),
        ("es", "a 5 km de mar 2", []),
        # Days and months that do not exist.
        ("en", "31/02/2024, 32 March 2024, 13/13/2024, 29.02.2023", []),
        ("de", "29.02.2024, 31. April 2024", ["29.02.2024"]),
        # Glued to other numbers.
        ("de", "Nr. 112.03.2024, 12.03.2024.1, 1,12.03.2024", []),
        # Languages without month names still get dates with digits, day first.
        ("nl", "12.03.2024, 12/31/2024, 12 maart 2024", ["12.03.2024"]),
    ],
)
def test_dates(language, text, dates):
    found_dates = find_dates(text, language)
    assert sorted((d.value for d in found_dates), key=text.index) == dates
    assert all(text[d.start : d.end] == d.value and d.category == "DATE" for d in found_dates)


@pytest.mark.parametrize("language", ["de", "es", "fr", "it"])
def test_dates_in_languages_whose_pipeline_has_no_date_label(pipeline, language):
    text = {"de": "Termin 12. März 2024.", "es": "Cita 12 de marzo de 2024.", "fr": "Rendez-vous 12 mars 2024.",
            "it": "Visita 12 marzo 2024."}[language]
    assert [ent.label_ for ent in pipeline(language)(text).ents] == []
    assert [d.category for d in detect(Detector(pipeline(language)), text)] == ["DATE"]


def test_pipeline_date_and_own_date_resolve_by_length(detector):
    # The stand-in pipeline finds "March 2024"; the longer own finding wins.
    assert found(detect(detector, "due 12th of March 2024")) == [(4, 22, "DATE", "12th of March 2024")]


NUMBERS = "(650) 253-0000  020 7946 0958  0664 123 4567  612 345 678  06 12 34 56 78  339 123 4567  +34 612 345 678"


@pytest.mark.parametrize(
    ("regions", "numbers"),
    [
        ("US", ["(650) 253-0000", "+34 612 345 678"]),
        (("US", "GB"), ["(650) 253-0000", "020 7946 0958", "+34 612 345 678"]),
        (["ES"], ["612 345 678", "+34 612 345 678"]),
        (("FR", "CH"), ["06 12 34 56 78", "+34 612 345 678"]),
        (("IT", "CH"), ["020 7946 0958", "0664 123 4567", "06 12 34 56 78", "339 123 4567", "+34 612 345 678"]),
    ],
)
def test_phone_numbers_of_several_regions(pipeline, regions, numbers):
    detections = detect(Detector(pipeline("en"), phone_region=regions), NUMBERS)
    assert [d.value for d in detections if d.category == "PHONE"] == numbers
    assert all(NUMBERS[d.start : d.end] == d.value for d in detections)


@pytest.mark.parametrize("regions", [(), ("DE", "XX"), ("de",)])
def test_unknown_region_among_several_is_refused(pipeline, regions):
    with pytest.raises(ValueError, match="^Unsupported phone region"):
        Detector(pipeline("en"), phone_region=regions)


def test_a_number_found_under_several_regions_is_one_finding():
    # Both numbers are valid national numbers in all three regions, the first under any.
    text = "ring +43 1 234 5678 or 06 12 34 56 78"
    assert found(find_phone_numbers(text, ("DE", "FR", "CH"))) == [
        (5, 19, "PHONE", "+43 1 234 5678"),
        (23, 37, "PHONE", "06 12 34 56 78"),
    ]


def test_phone_numbers_are_found_to_the_end_of_a_long_text():
    # Each "1" costs the matcher a try, and the library alone gives up before the end.
    text = "ab 1 " * 66000 + "call +43 1 234 5678."
    assert [d.value for d in find_phone_numbers(text, ("AT",))] == ["+43 1 234 5678"]


def test_masking_outranking_findings_keeps_the_other_phone_numbers(detector):
    text = "Mail 0664123456@sms.example.at or call 0664 123 4567 at 48.2082, 16.3738 or +43 1 234 5678."
    plain = find_phone_numbers(text, ("AT",))
    kept = [d for d in detect(detector, text) if d.category != "PHONE"]
    masked = find_phone_numbers(text, ("AT",), masked=kept)
    assert {d.category for d in kept} == {"EMAIL", "GPS"}
    assert masked == [d for d in plain if not any(k.start < d.end and d.start < k.end for k in kept)]
    assert [d.value for d in masked] == ["0664 123 4567", "+43 1 234 5678"]


def test_a_date_that_a_region_reads_as_a_phone_number_stays_a_date(pipeline):
    text = "geb. 02.11.1952, Tel. 030 90182 3344, ruf 0664 12.03.2024"
    assert [m.raw_string for m in phonenumbers.PhoneNumberMatcher("geb. 02.11.1952", "DE")] == ["02.11.1952"]
    detections = detect(Detector(pipeline("de"), phone_region=("DE", "AT", "CH")), text)
    # A number that only holds a date is still a phone number, and outranks it.
    assert [(d.category, d.value) for d in detections] == [
        ("DATE", "02.11.1952"), ("PHONE", "030 90182 3344"), ("PHONE", "0664 12.03.2024")
    ]


def test_resolve_overlaps_agrees_with_a_pairwise_check():
    """Against the plain rule on many random sets: ranked walk, pairwise overlap test."""

    def plain(candidates):
        ranked = sorted(candidates, key=lambda c: (PRIORITY[c.category], c.start - c.end, c.start))
        accepted = []
        for candidate in ranked:
            if not any(candidate.start < a.end and a.start < candidate.end for a in accepted):
                accepted.append(candidate)
        return sorted(accepted, key=lambda c: c.start)

    rng = random.Random(5)
    for _ in range(400):
        candidates = []
        for _ in range(rng.randrange(40)):
            start = rng.randrange(60)
            candidates.append(d(start, start + rng.randrange(12), rng.choice(list(PRIORITY))))
        assert resolve_overlaps(candidates) == plain(candidates)


# As a projected text holds it: line breaks are spaces, two of them a paragraph break.
LETTER = "John Smith met Anna Meier in Vienna on 12 March 2024.  "


@pytest.mark.parametrize("where", ["here", "pipeline process"])
def test_a_long_text_goes_through_the_pipeline_in_short_pieces(pipeline, monkeypatch, where):
    """The pipeline's memory grows with the characters it runs at once: a long text must
    reach it in pieces, and their findings come back at their places in the whole."""
    text = LETTER * 400
    longest = []
    if where == "here":
        real = pipeline_process._doc_findings
        monkeypatch.setattr(
            pipeline_process, "_doc_findings",
            lambda doc, piece, *rest: longest.append(len(piece)) or real(doc, piece, *rest),
        )
    else:
        real = pipeline_process._write_frame
        monkeypatch.setattr(
            pipeline_process, "_write_frame",
            lambda stream, value: longest.append(max(map(len, value)) if isinstance(value, list) else 0)
            or real(stream, value),
        )
    progress = []
    with PipelineProcess("en", models.MODELS["en"]) as process:
        nlp = pipeline("en") if where == "here" else process
        found, short = Detector(nlp).batch([text, LETTER], progress=lambda *step: progress.append(step))

    persons = [d for d in found if d.category == "PERSON"]
    assert [d.value for d in persons] == ["John Smith", "Anna Meier"] * 400
    assert all(text[d.start:d.end] == d.value for d in found)
    assert [d.value for d in short if d.category == "PERSON"] == ["John Smith", "Anna Meier"]
    assert max(longest) <= pipeline_process.PIECE_CHARACTERS
    total = progress[-1][1]
    assert total >= len(text) // pipeline_process.PIECE_CHARACTERS + 2
    assert progress[0] == (0, total) and progress[-1] == (total, total)
