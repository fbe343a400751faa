"""The rules that decide which entities are names, on tiny documents and the stand-in
pipelines: nothing joined across a line break, and no word lost without its placeholder."""

import pytest

from zara_deroru.detector import Detector
from zara_deroru.findings import Detection
from zara_deroru.names import cut_at_breaks
from zara_deroru.processing import process_file


def redacted(tmp_path, detector, text, suffix=".txt"):
    source = tmp_path / f"in{suffix}"
    source.write_text(text, "utf-8", newline="")
    result = process_file(str(source), detector, str(tmp_path / f"out{suffix}"))
    return (tmp_path / f"out{suffix}").read_bytes().decode("utf-8"), result.counts


@pytest.mark.parametrize(
    ("entity", "breaks", "category", "parts"),
    [
        # A name on one line and the first word of the next.
        ("Karim Haddad Karim", [12], "PERSON", ["Karim Haddad", "Karim"]),
        # The part after the break is a form label's remainder: no capital, no name.
        ("Dupont de naissance", [6], "PERSON", ["Dupont"]),
        # Punctuation at the cut belongs to no name; a paragraph break is two breaks.
        ("Paix,  75002 Paris", [5, 6], "LOCATION", ["Paix", "75002 Paris"]),
        # A date's part without digits is no date.
        ("3 mars Objet", [6], "DATE", ["3 mars"]),
        # An entity that no break runs through stays whole, even with a break beside it.
        ("Jean Dupont", [11], "PERSON", ["Jean Dupont"]),
        ("Jean Dupont", [], "PERSON", ["Jean Dupont"]),
    ],
)
def test_entities_are_cut_at_breaks(entity, breaks, category, parts):
    text = entity + " a"
    found = cut_at_breaks([Detection(0, len(entity), category, entity)], text, breaks)
    assert [d.value for d in found] == parts
    assert all(text[d.start:d.end] == d.value for d in found)


@pytest.mark.parametrize(
    ("language", "text", "expected"),
    [
        # The stand-in joins the two lines into the name it knows; before the cut the
        # second line's word vanished without a placeholder.
        ("fr", "Nom : Jean\nDupont a signé.\n", "Nom : [PERSON_1]\n[PERSON_2] a signé.\n"),
        ("fr", "Nom : Jean\r\nDupont a signé.\r\n", "Nom : [PERSON_1]\r\n[PERSON_2] a signé.\r\n"),
        ("en", "Dear Anna\nMeier, hello\n", "Dear [PERSON_1]\n[PERSON_2], hello\n"),
    ],
)
def test_no_word_is_lost_across_a_line_break(tmp_path, pipeline, language, text, expected):
    detector = Detector(pipeline(language), {"fr": "FR", "en": "US"}[language])
    assert redacted(tmp_path, detector, text)[0] == expected

