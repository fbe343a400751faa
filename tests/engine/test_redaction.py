import pytest

from zara_deroru.findings import Detection
from zara_deroru.detection.overlaps import resolve_overlaps
from zara_deroru.redaction import Redactor, TextUnit, apply_edits

from text_helpers import detections_in

N = None


@pytest.mark.parametrize(
    ("source", "protected", "boundaries", "text", "offsets"),
    [
        ("", None, None, "", []),
        ("ab", None, None, "ab", [0, 1]),
        # Every line break is one space that points nowhere.
        ("a\r\nb", None, None, "a b", [0, N, 3]),
        ("a\rb", None, None, "a b", [0, N, 2]),
        ("a\nb", None, None, "a b", [0, N, 2]),
        ("a\n\r\r\nb", None, None, "a   b", [0, N, N, N, 5]),
        ("\nb", None, None, " b", [N, 1]),
        # Other white space and line separators are ordinary characters.
        ("a\tb\u2028c\x0bd", None, None, "a\tb\u2028c\x0bd", [0, 1, 2, 3, 4, 5, 6]),
        # Protected characters vanish and their neighbours join up.
        ("a**b", {1, 2}, None, "ab", [0, 3]),
        # A protected CR still swallows its LF.
        ("a\r\nb", {1}, None, "ab", [0, 3]),
        # The LF of a CR LF pair emits nothing even as a boundary.
        ("a\r\nb", None, {2}, "a b", [0, N, 3]),
        ("a\r\nb", None, {1, 2}, "a b", [0, N, 3]),
        # A lone LF that is a boundary is one space all the same.
        ("a\nb", None, {1}, "a b", [0, N, 2]),
        # A boundary beats protection.
        ("a](b", {1, 2}, {1, 2}, "a  b", [0, N, N, 3]),
        ("a]b", {1}, {1}, "a b", [0, N, 2]),
        ("xy", {0, 1}, {5}, "", []),
    ],
)
def test_project(source, protected, boundaries, text, offsets):
    unit = TextUnit.project(source, protected, boundaries)
    assert (unit.source, unit.text, unit.offsets) == (source, text, offsets)
    assert [unit.offsets[j] for j in range(len(unit.offsets))] == offsets
    assert all(unit.text[j] == source[i] for j, i in enumerate(unit.offsets) if i is not None)


@pytest.mark.parametrize(
    ("source", "protected", "hidden", "offsets"),
    [
        ("a\tb\tc", None, {1, 3}, [0, N, 2, N, 4]),
        # At the edges of the text and of runs, and next to a line break.
        ("ab\ncd", None, {0, 1, 3}, [N, N, N, N, 4]),
        # A protected or out-of-range index hides nothing else.
        ("a**b", {1, 2}, {1, 7}, [0, 3]),
        ("abc", None, set(), [0, 1, 2]),
    ],
)
def test_hidden_positions_point_nowhere(source, protected, hidden, offsets):
    unit = TextUnit.project(source, protected)
    unit.offsets.hide(hidden)
    assert unit.offsets == offsets
    assert [unit.offsets[j] for j in range(len(unit.offsets))] == offsets


def run(sources, **values):
    """Reserves over all sources, then redacts each in order; returns outputs and the Redactor."""
    redactor = Redactor()
    redactor.reserve(sources)
    outputs = []
    for source in sources:
        unit = TextUnit.project(source)
        outputs.append(apply_edits(source, redactor.edits(unit, detections_in(unit.text, **values))))
    return outputs, redactor


@pytest.mark.parametrize(
    ("sources", "values", "outputs", "counts"),
    [
        # Numbering continues above an existing placeholder, only in its category;
        # the existing one counts nothing.
        (
            ["[PERSON_3] met John on 2024-03-12"],
            {"PERSON": ["John"], "DATE": ["2024-03-12"]},
            ["[PERSON_3] met [PERSON_4] on [DATE_1]"],
            {"PERSON": 1, "DATE": 1},
        ),
        # Reserved by value: leading zeros, and the highest serial anywhere in the document.
        (["[PERSON_07]", "John", "[PERSON_2]"], {"PERSON": ["John"]},
         ["[PERSON_07]", "[PERSON_8]", "[PERSON_2]"], {"PERSON": 1}),
        # Any Unicode decimal digits count by their value (Arabic-Indic 12).
        (["[DATE_\u0661\u0662] and Monday"], {"DATE": ["Monday"]},
         ["[DATE_\u0661\u0662] and [DATE_13]"], {"DATE": 1}),
        # A serial longer than int() reads from text is still reserved by its value.
        (["[DATE_0" + "9" * 5000 + "] Monday"], {"DATE": ["Monday"]},
         ["[DATE_0" + "9" * 5000 + "] [DATE_1" + "0" * 5000 + "]"], {"DATE": 1}),
        # Something that only looks like a placeholder reserves nothing.
        (["[PERSON_x] [person_5] [NAME_4] John"], {"PERSON": ["John"]},
         ["[PERSON_x] [person_5] [NAME_4] [PERSON_1]"], {"PERSON": 1}),
        # One value, one placeholder, across units; every occurrence is counted.
        (
            ["Anna Meier and Hans", "Hans, then Anna Meier"],
            {"PERSON": ["Anna Meier", "Hans"]},
            ["[PERSON_1] and [PERSON_2]", "[PERSON_2], then [PERSON_1]"],
            {"PERSON": 4},
        ),
        # White space runs and case do not make a new value; full case folding applies.
        (["Anna  Meier, anna meier, ANNA\tMEIER"], {"PERSON": ["Anna  Meier", "anna meier", "ANNA\tMEIER"]},
         ["[PERSON_1], [PERSON_1], [PERSON_1]"], {"PERSON": 3}),
        (["Straße / STRASSE"], {"LOCATION": ["Straße", "STRASSE"]},
         ["[LOCATION_1] / [LOCATION_1]"], {"LOCATION": 2}),
        # Phone numbers are keyed by their digits alone.
        (
            ["+43 1 234-5678; +43 (1) 234.5678; 0043 1 2345678"],
            {"PHONE": ["+43 1 234-5678", "+43 (1) 234.5678", "0043 1 2345678"]},
            ["[PHONE_1]; [PHONE_1]; [PHONE_2]"],
            {"PHONE": 3},
        ),
        (["\u0660\u0666\u0666\u0664 \u0661\u0662 or \u0660\u0666\u0666\u0664-\u0661\u0662"],
         {"PHONE": ["\u0660\u0666\u0666\u0664 \u0661\u0662", "\u0660\u0666\u0666\u0664-\u0661\u0662"]},
         ["[PHONE_1] or [PHONE_1]"], {"PHONE": 2}),
    ],
)
def test_numbering(sources, values, outputs, counts):
    result, redactor = run(sources, **values)
    assert result == outputs
    assert redactor.counts == counts
    assert list(redactor.counts) == list(counts)


@pytest.mark.parametrize(
    ("sources", "values", "outputs"),
    [
        # A lone given name or surname numbered after the one full name it belongs to
        # takes that name's placeholder, as a set sharing its placeholders needs.
        (["Chloé Petit a écrit", "Chloé a répondu, PETIT aussi"], {"PERSON": ["Chloé Petit", "Chloé", "PETIT"]},
         ["[PERSON_1] a écrit", "[PERSON_1] a répondu, [PERSON_1] aussi"]),
        # A name shared by two full names, or met before its full name, stays its own.
        (["Chloé Petit, Chloé Martin", "Chloé"], {"PERSON": ["Chloé Petit", "Chloé Martin", "Chloé"]},
         ["[PERSON_1], [PERSON_2]", "[PERSON_3]"]),
        (["Chloé", "Chloé Petit"], {"PERSON": ["Chloé Petit", "Chloé"]}, ["[PERSON_1]", "[PERSON_2]"]),
        # Only persons link: a place's word is no town's part.
        (["Saint Louis", "Louis"], {"LOCATION": ["Saint Louis", "Louis"]}, ["[LOCATION_1]", "[LOCATION_2]"]),
    ],
)
def test_a_lone_name_takes_the_placeholder_of_its_one_full_name(sources, values, outputs):
    # Each source is a document of a set, numbered after the table of those before it.
    table = Redactor().table()
    result = []
    for source in sources:
        redactor = Redactor.from_table(table)
        unit = TextUnit.project(source)
        found = resolve_overlaps(detections_in(unit.text, **values))
        result.append(apply_edits(source, redactor.edits(unit, found)))
        table = redactor.table()
    assert result == outputs


def test_within_one_document_the_redactor_links_no_names():
    # The document's own mentions decide that ("Girard" of two full names stays its own).
    redactor = Redactor()
    found = [Detection(0, 14, "PERSON", "Antoine Girard"), Detection(15, 21, "PERSON", "Girard")]
    unit = TextUnit.project("Antoine Girard Girard")
    assert apply_edits(unit.text, redactor.edits(unit, found)) == "[PERSON_1] [PERSON_2]"


def test_same_text_in_two_categories_gets_two_placeholders():
    redactor = Redactor()
    unit = TextUnit.project("Paris met Paris")
    edits = redactor.edits(unit, [Detection(0, 5, "PERSON", "Paris"), Detection(10, 15, "LOCATION", "Paris")])
    assert apply_edits(unit.source, edits) == "[PERSON_1] met [LOCATION_1]"
    assert list(redactor.counts.items()) == [("PERSON", 1), ("LOCATION", 1)]


def test_name_over_a_line_break_is_replaced_with_the_break():
    unit = TextUnit.project("Dear Anna\r\nMeier,")
    assert unit.text == "Dear Anna Meier,"
    redactor = Redactor()
    edits = redactor.edits(unit, detections_in(unit.text, PERSON=["Anna Meier"]))
    assert apply_edits(unit.source, edits) == "Dear [PERSON_1],"


def test_invisible_positions_inside_a_span_stay():
    # Protected markup and positions an adapter hid are never edited; the part of the
    # value after a hidden position takes the placeholder of its own.
    unit = TextUnit.project("**John** Smith", protected={0, 1, 6, 7})
    unit.offsets.hide({"**John** Smith".index(" ")})
    edits = Redactor().edits(unit, detections_in(unit.text, PERSON=["John Smith"]))
    assert apply_edits(unit.source, edits) == "**[PERSON_1]** [PERSON_1]"


@pytest.mark.parametrize(
    "detection",
    [
        Detection(1, 3, "PERSON", "  "),  # only the spaces of line breaks
        Detection(9, 12, "PERSON", "x"),  # entirely past the end of the text
    ],
)
def test_detection_without_visible_positions_is_skipped(detection):
    redactor = Redactor()
    first = TextUnit.project("a\r\n\r\nb")
    assert redactor.edits(first, [detection]) == {}
    assert redactor.counts == {}
    # No serial was spent on it.
    second = TextUnit.project("John")
    assert redactor.edits(second, [Detection(0, 4, "PERSON", "John")]) == {0: "[PERSON_1]", 1: "", 2: "", 3: ""}


def test_detection_running_past_the_end_uses_what_exists():
    unit = TextUnit.project("to John")
    edits = Redactor().edits(unit, [Detection(3, 20, "PERSON", "John")])
    assert apply_edits(unit.source, edits) == "to [PERSON_1]"


@pytest.mark.parametrize(
    ("source", "protected", "values", "result"),
    [
        ("Dear Anna\r\nMeier, John called John Smith.", None, {"PERSON": ["Anna Meier", "John Smith", "John"]},
         "Dear [PERSON_1], [PERSON_2] called [PERSON_3]."),
        ("**John** Smith at a@b.org", {0, 1, 6, 7}, {"PERSON": ["John Smith"], "EMAIL": ["a@b.org"]},
         "**[PERSON_1]** at [EMAIL_1]"),
    ],
)
def test_edits_apply_alike_whole_in_pieces_and_as_a_plain_map(source, protected, values, result):
    # The Word adapter applies a paragraph's edits node by node, so every cut must give
    # the same text as the whole, with a run of deletions carried into the next piece.
    unit = TextUnit.project(source, protected)
    edits = Redactor().edits(unit, resolve_overlaps(detections_in(unit.text, **values)))
    whole = apply_edits(source, edits)
    assert whole == result
    assert apply_edits(source, dict(edits)) == result
    for cut in range(len(source) + 1):
        for first in range(cut + 1):
            pieces = (source[:first], source[first:cut], source[cut:])
            starts = (0, first, cut)
            assert "".join(apply_edits(p, edits, s) for p, s in zip(pieces, starts)) == whole


@pytest.mark.parametrize(
    ("source", "edits", "start", "result"),
    [
        ("abc", {}, 0, "abc"),
        ("", {0: "x"}, 0, ""),
        ("abc", {0: "[X]", 1: "", 5: "y"}, 0, "[X]c"),
        # Only the entries for indices 10 to 14 apply to a piece of length 5 at 10.
        ("abcde", {9: "!", 10: "A", 12: "", 14: "E", 15: "?"}, 10, "AbdE"),
    ],
)
def test_apply_edits(source, edits, start, result):
    assert apply_edits(source, edits, start) == result
