import random

import pytest
import spacy
from spacy.tokens import Doc, Span

from zara_deroru.detection import PRIORITY, Detection, Detector, resolve_overlaps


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
        ("48.2, 16.3.", []),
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
    assert [d.value for d in detector._detect([(parsed(detector, words, entities), 0)])] == kept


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
