"""The recogniser record: its quick test, its check and the words before a candidate that
name it or make it something else."""

import re

import pytest

from zara_deroru.detection import recognisers
from zara_deroru.detection.recognisers import Recogniser, every_language, find_all, same_quick

NUMBER = re.compile(r"\d(?<!\w\d)\d{5}(?!\w)")


def values(recogniser, text, language="fr"):
    return [detection.value for detection in recogniser.find(text, language)]


@pytest.mark.parametrize(
    ("recogniser", "text", "found"),
    [
        # A word that names the kind may stand up to a short label before the number.
        (Recogniser("ID", every_language(NUMBER), raising="passport_words", needs_context=True),
         "Passeport : 123456, puis bien plus loin que quarante caractères après lui, 654321.", ["123456"]),
        (Recogniser("ID", every_language(NUMBER), raising="passport_words", needs_context=True),
         "Numéro de passeport n° 123456 et PASSEPORT 222222", ["123456", "222222"]),
        # No word, or a word glued into another one, names nothing.
        (Recogniser("ID", every_language(NUMBER), raising="passport_words", needs_context=True),
         "Le numéro 123456, monpasseport 222222, passeports 333333.", []),
        # Of a word that names it and one that makes it an order, the nearer one decides.
        (Recogniser("ID", every_language(NUMBER), raising="passport_words", lowering="not_identifiers"),
         "Commande 123456 ; passeport de la commande 222222 ; commande du passeport 333333 ; 444444",
         ["333333", "444444"]),
        # The check decides last.
        (Recogniser("ID", every_language(NUMBER), valid=lambda match, language: match.group().endswith("6")),
         "123456 123457", ["123456"]),
        # The quick test keeps texts without its pattern from being searched at all.
        (Recogniser("ID", every_language(NUMBER), same_quick(re.compile("#"))), "123456", []),
        (Recogniser("ID", every_language(NUMBER), same_quick(re.compile("#"))), "# 123456", ["123456"]),
        # A language that the shape leaves out is not searched.
        (Recogniser("ID", lambda language: (NUMBER,) if language == "de" else ()), "123456", []),
    ],
)
def test_a_recogniser_finds_what_its_shape_check_and_words_allow(recogniser, text, found):
    assert values(recogniser, text) == found


def test_a_search_from_the_quick_test_finds_the_same_as_a_whole_search():
    text = "12 34 then 123456 and 654321"
    whole = Recogniser("ID", every_language(NUMBER))
    from_run = Recogniser("ID", every_language(NUMBER), same_quick(re.compile(r"\d{6}")), from_quick=True)
    assert values(from_run, text) == values(whole, text) == ["123456", "654321"]


def test_a_value_found_twice_counts_once_and_kinds_stay_apart():
    twice = [Recogniser("ID", every_language(NUMBER)), Recogniser("ID", every_language(NUMBER))]
    other = Recogniser("PLATE", every_language(NUMBER))
    assert [(d.category, d.value) for d in find_all([*twice, other], "123456", "fr")] == [
        ("ID", "123456"), ("PLATE", "123456"),
    ]


@pytest.mark.parametrize(
    ("text", "words"),
    [
        ("Passeport, PASSEPORT et passeport", ["Passeport", "PASSEPORT", "passeport"]),
        # Each word's first letter belongs to that word: "Nasseport" is none.
        ("Nasseport, xpasseport, passeports, n° de passeport", ["n° de passeport"]),
    ],
)
def test_the_words_of_a_list_are_whole_words_in_any_case(text, words):
    pattern = recognisers._words("fr", "passport_words")
    assert [match.group() for match in pattern.finditer(text)] == words
