import pytest

from zara_deroru.formats.text_file import protect_matches
from zara_deroru.formats.markdown import markdown_unit
from zara_deroru.formats.plain_text import prepare_text

from text_helpers import redact


@pytest.mark.parametrize(
    ("source", "seen"),
    [
        # Label and destination stay apart: two boundary spaces for "](", seven for "mailto:".
        ("[John Smith](mailto:john@example.com)", "John Smith" + " " * 9 + "john@example.com"),
        ("![Anna](a.png) [Anna][ref]", "Anna  a.png Anna ref"),
        ("**John** Smith", "John Smith"),
        ("~~Anna~~ ~x~", "Anna ~x~"),
        ("```python\nJohn Smith\n```\n", " John Smith  "),
        ("~~~~\nJohn\n~~~~", " John "),
        ("Call `John Smith` now", "Call John Smith now"),
        ("snake_case and _word_ and a_b_ __c__", "snake_case and word and a_b c"),
        # A day number at a line start is a numbered-item marker.
        ("12. März 2024", "März 2024"),
        ("2) Wien\n1.Wien", "Wien 1.Wien"),
        ("> > Anna\n# Title\n- item\n   * x\n####### seven", "Anna Title item x ####### seven"),
        ("    * y", "     y"),
        # A marker alone on its line hides the line breaks after it.
        ("Hi\n#\n\n\nAnna", "Hi Anna"),
        ("# \r\nAnna", "Anna"),
        ("\\*not\\* \\a \\_", "not \\a "),
        # The thematic break needs a line feed right after it; CR LF leaves "---" visible.
        ("a\n---\nb", "a  b"),
        ("a\n- - -", "a "),
        ("a\r\n---\r\nb", "a --- b"),
        ("a\r\n***\r\n___\r\nb", "a   b"),
        # Table cells are boundaries, as line breaks are.
        ("|a|b|\n|c|d|\r\n|e|", " a b   c d   e "),
        # Existing placeholders stay whole; a link label's closing bracket is still a seam.
        ("**[PERSON_2]** and [ORG_1]", "[PERSON_2] and [ORG_1]"),
        ("[PERSON_1](x)", "[PERSON_1  x"),
        ("", ""),
    ],
)
def test_what_the_detector_sees(source, seen):
    assert markdown_unit(source).text == seen


def test_protect_matches_covers_whole_matches_of_every_pattern():
    assert protect_matches("ab\ncab", [r"^a", r"b+", r"x*"]) == {0, 1, 5}


@pytest.mark.parametrize(
    ("source", "values", "output"),
    [
        (
            "Mail [John Smith](mailto:john@example.com).",
            {"PERSON": ["John Smith"], "EMAIL": ["john@example.com"]},
            "Mail [[PERSON_1]](mailto:[EMAIL_1]).",
        ),
        ("**John** Smith", {"PERSON": ["John Smith"]}, "**[PERSON_1]**"),
        (
            "```python\nprint('John Smith')\n```\nSee `John Smith`.\n",
            {"PERSON": ["John Smith"]},
            "```python\nprint('[PERSON_1]')\n```\nSee `[PERSON_1]`.\n",
        ),
        ("# Anna\r\n\r\n1. Anna\r\n", {"PERSON": ["Anna"]}, "# [PERSON_1]\r\n\r\n1. [PERSON_1]\r\n"),
        ("12. März 2024", {"DATE": ["März 2024"]}, "12. [DATE_1]"),
        # A name over a line break: the break stays, the rest of the name goes.
        # The quote's marker stays, so each line of the name takes the placeholder.
        ("> Anna\r\n> Meier", {"PERSON": ["Anna Meier"]}, "> [PERSON_1]\r\n> [PERSON_1]"),
        ("| Anna | Meier |", {"PERSON": ["Anna   Meier"]}, "| [PERSON_1]|[PERSON_1] |"),
        # An existing placeholder raises the numbering and is never touched.
        ("[PERSON_1] and Anna", {"PERSON": ["Anna"]}, "[PERSON_1] and [PERSON_2]"),
    ],
)
def test_redaction_keeps_the_markup(source, values, output):
    assert redact(prepare_text(source.encode(), ".md"), **values)[0] == output.encode()


def test_markdown_file_is_one_unit_without_warnings():
    prepared = prepare_text(b"# Title\n\nText", ".md")
    assert (prepared.chunks, prepared.editable, prepared.warnings) == (["# Title\n\nText"], [0], [])
    assert [unit.text for unit in prepared.units] == ["Title  Text"]


DOCUMENT = """# Meeting notes — 12 March 2024

> Quoted by **Anna Meier** on _Monday_.

1. Call [John Smith](mailto:john@example.com) at +43 1 234 5678
2) Visit ![map](https://example.com/vienna.png "Vienna") \\*not bold\\*
- [ ] task with `inline code` and snake_case_name
* ~~struck~~ [ref link][1]

| Name | City |
|------|------|
| Anna | Wien |

---
***

```bash
echo "Anna Meier" 48.2082, 16.3738
```

[1]: https://example.com [PERSON_1]
"""


@pytest.mark.parametrize("mark", [b"", b"\xef\xbb\xbf"])
@pytest.mark.parametrize("newline", ["\n", "\r\n"])
def test_unedited_document_comes_back_byte_for_byte(mark, newline):
    data = mark + DOCUMENT.replace("\n", newline).encode()
    assert redact(prepare_text(data, ".md"))[0] == data


def test_unedited_utf16_document_comes_back_byte_for_byte():
    data = b"\xfe\xff" + DOCUMENT.encode("utf-16-be")
    assert redact(prepare_text(data, ".md"))[0] == data


def test_redacted_document_changes_only_the_values():
    output, counts = redact(
        prepare_text(DOCUMENT.encode(), ".md"),
        PERSON=["Anna Meier", "John Smith"],
        EMAIL=["john@example.com"],
        LOCATION=["Wien"],
    )
    expected = (
        DOCUMENT.replace("Anna Meier", "[PERSON_2]")
        .replace("[John Smith]", "[[PERSON_3]]")
        .replace("john@example.com", "[EMAIL_1]")
        .replace("Wien", "[LOCATION_1]")
    )
    assert output == expected.encode()
    assert counts == {"PERSON": 3, "EMAIL": 1, "LOCATION": 1}
