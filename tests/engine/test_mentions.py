"""A document's findings made whole, on the stand-in pipelines: every mention of a
found value replaced, one placeholder per person, one kind per value, and nothing
changed outside the values."""

import pytest

from zara_deroru.detection.detector import Detector
from zara_deroru.findings import Detection
from zara_deroru.detection.mentions import every_mention
from zara_deroru.processing import process_file

REGIONS = {"en": "US", "de": "DE", "fr": "FR"}


def redacted(tmp_path, pipeline, language, text, suffix=".txt"):
    source = tmp_path / f"in{suffix}"
    source.write_bytes(text.encode())
    process_file(str(source), Detector(pipeline(language), REGIONS[language]), str(tmp_path / f"out{suffix}"))
    return (tmp_path / f"out{suffix}").read_bytes().decode()


@pytest.mark.parametrize(
    ("language", "text", "expected"),
    [
        # The stand-in knows "Laura Schmidt" but neither part alone: both become her.
        ("en", "Laura Schmidt wrote. Later Laura called Schmidt's office.",
         "[PERSON_1] wrote. Later [PERSON_1] called [PERSON_1]'s office."),
        # A title with the surname is the same person.
        ("en", "Laura Schmidt wrote. Dr Schmidt agreed.", "[PERSON_1] wrote. Dr [PERSON_1] agreed."),
        # Any case, whole words only, quoted replies included.
        ("en", "Laura Schmidt wrote.\n> LAURA said no.\nLauras and Schmidtke stay.\n",
         "[PERSON_1] wrote.\n> [PERSON_1] said no.\nLauras and Schmidtke stay.\n"),
        # A full name in a path, written in lower case with hyphens, dots or
        # underscores, is a mention too; the lower-case name there is no common word.
        ("en", "Laura Schmidt wrote from /home/laura.schmidt/cv and /srv/LAURA_SCHMIDT.",
         "[PERSON_1] wrote from /home/[PERSON_1]/cv and /srv/[PERSON_1]."),
        # Outside a path, a slug of the name is left alone; so is a slug of one word.
        ("en", "Laura Schmidt wrote. laura-schmidt and https://example.org/laura stay.",
         "[PERSON_1] wrote. laura-schmidt and https://example.org/laura stay."),
        # A place found once is replaced everywhere.
        ("en", "We flew to Vienna. VIENNA was cold.", "We flew to [LOCATION_1]. [LOCATION_1] was cold."),
        # E-mail values are matched as written; the name inside an address is no mention.
        ("en", "Write laura@example.org (laura@example.org).", "Write [EMAIL_1] ([EMAIL_1])."),
        # Glued to a word, an address, a file name, a placeholder or a hyphen, a name is
        # part of something else; right at the start of a text it counts.
        ("en", "Laura Schmidt wrote: xLaura a@Laura .Laura [Laura -Laura\nLaura",
         "[PERSON_1] wrote: xLaura a@Laura .Laura [Laura -Laura\n[PERSON_1]"),
        # A mention never runs across a line break.
        ("en", "Laura Schmidt wrote.\nLaura\nSchmidt", "[PERSON_1] wrote.\n[PERSON_1]\n[PERSON_1]"),
    ],
)
def test_every_mention_gets_the_placeholder(tmp_path, pipeline, language, text, expected):
    assert redacted(tmp_path, pipeline, language, text) == expected


def test_a_name_is_replaced_in_a_links_label_and_address(tmp_path, pipeline):
    text = "Laura Schmidt wrote.\n\nSee [Laura's page](https://example.org/team/laura-schmidt).\n"
    assert redacted(tmp_path, pipeline, "en", text, ".md") == (
        "[PERSON_1] wrote.\n\nSee [[PERSON_1]'s page](https://example.org/team/[PERSON_1]).\n"
    )


def test_mentions_reach_every_unit(tmp_path, pipeline):
    # The speaker of a voice tag is a person by definition; the cue that names them
    # later without the tag is the same person.
    text = "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Laura Schmidt>Hello\n\n00:03.000 --> 00:04.000\nBye, Laura\n"
    assert redacted(tmp_path, pipeline, "en", text, ".vtt") == (
        "WEBVTT\n\n00:01.000 --> 00:02.000\n<v [PERSON_1]>Hello\n\n00:03.000 --> 00:04.000\nBye, [PERSON_1]\n"
    )


@pytest.mark.parametrize(
    ("found", "kinds"),
    [
        # A name found as a person anywhere is a person everywhere.
        ([("Porthos", "LOCATION"), ("Porthos", "PERSON"), ("Porthos", "LOCATION")], ["PERSON"] * 3),
        ([("Lyon", "LOCATION"), ("Lyon", "ORG")], ["LOCATION", "LOCATION"]),
    ],
)
def test_a_value_has_one_kind_per_document(found, kinds):
    text = " ".join(value for value, _ in found)
    detections, at = [], 0
    for value, category in found:
        detections.append(Detection(at, at + len(value), category, value))
        at += len(value) + 1
    result = every_mention([text], [[]], [detections], "fr")[0]
    assert [d.category for d in result] == kinds


@pytest.mark.parametrize(
    ("category", "proper", "kept"),
    [
        # A place tagged as a proper noun stays a place beside its lower-case adjective.
        ("LOCATION", True, True),
        # A place with no proper-noun token, and any person, is the common word.
        ("LOCATION", False, False),
        ("PERSON", True, False),
    ],
)
def test_a_name_also_written_in_lower_case(category, proper, kept):
    text = "Il vit en Suisse. Le fromage suisse est bon."
    found = [[Detection(10, 16, category, "Suisse", proper)]]
    assert [d.value for d in every_mention([text], [[]], found, "fr")[0]] == (["Suisse"] if kept else [])


def test_a_part_shared_by_two_full_names_stays_its_own_finding():
    text = "Laura Schmidt and Petra Schmidt met. Schmidt left, Petra stayed."
    found = [[
        Detection(0, 13, "PERSON", "Laura Schmidt"),
        Detection(18, 31, "PERSON", "Petra Schmidt"),
        Detection(37, 44, "PERSON", "Schmidt"),
    ]]
    assert [(d.start, d.value) for d in every_mention([text], [[]], found, "en")[0]] == [
        (0, "Laura Schmidt"), (18, "Petra Schmidt"), (37, "Schmidt"), (51, "Petra Schmidt"),
    ]


def test_a_word_also_written_in_lower_case_is_no_name_alone():
    text = "Rose came. A rose grew."
    found = [[Detection(0, 4, "PERSON", "Rose")]]
    assert every_mention([text], [[]], found, "en") == [[]]


def test_a_document_without_names_is_unchanged(tmp_path, pipeline):
    text = "Nothing here names anyone.\r\nNot even Dear or Regards.\n"
    assert redacted(tmp_path, pipeline, "en", text) == text


def test_mentions_never_overlap():
    # One value inside another: the longer occurrence wins, once.
    text = "Call +1 650 253 0000 or 650 253 0000; again +1 650 253 0000, (650) 253-0000 and (650) 253-0000."
    found = [[
        Detection(5, 20, "PHONE", "+1 650 253 0000"),
        Detection(24, 36, "PHONE", "650 253 0000"),
        Detection(61, 75, "PHONE", "(650) 253-0000"),
    ]]
    result = every_mention([text], [[]], found, "en")[0]
    assert [(d.start, d.end) for d in result] == [(5, 20), (24, 36), (44, 59), (61, 75), (80, 94)]


def test_values_sharing_their_first_chunk_are_each_found_as_written():
    # Numbers that start alike, of two lengths, one found only where it is repeated.
    values = ["+43 1 234 5678", "+43 1 234 56789", "+43 664 1234567"]
    text = f"A {values[0]}; B {values[1]}; C {values[2]}. Again {values[2]}, {values[1]} and {values[0]}."
    found = [[Detection(text.index(v), text.index(v) + len(v), "PHONE", v) for v in values]]
    result = every_mention([text], [[]], found, "de")[0]
    assert [d.value for d in result] == values + [values[2], values[1], values[0]]
    assert all(text[d.start:d.end] == d.value for d in result)


def test_a_value_without_digit_or_at_sign_in_its_first_chunk_is_found_too():
    # The look-up passes over chunks without a digit or an @ only where every value has one.
    text = "Write to laura@example.org or call (six) 555 0100. Again (six) 555 0100, laura@example.org."
    found = [[Detection(9, 26, "EMAIL", "laura@example.org"), Detection(35, 49, "PHONE", "(six) 555 0100")]]
    result = every_mention([text], [[]], found, "en")[0]
    assert [(d.start, d.value) for d in result] == [
        (9, "laura@example.org"), (35, "(six) 555 0100"), (57, "(six) 555 0100"), (73, "laura@example.org"),
    ]
