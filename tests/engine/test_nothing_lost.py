"""No character of a document ever vanishes: each one is kept, or lies inside one
contiguous value that a placeholder replaces, whatever the format and wherever the
lines of the document break."""

import io
import random
import re
import zipfile

import pytest
from lxml import etree

from zara_deroru.formats.docx.document import DocxFile
from zara_deroru.findings import PLACEHOLDER_PATTERN, Detection
from zara_deroru.processing import process_file
from zara_deroru.redaction import Redactor, TextUnit, apply_edits
from zara_deroru.formats.markdown import markdown_unit

from docx_builder import W_NS, package, paragraph, run
from text_helpers import redact

# Values of many kinds that the English detector finds, the pipeline's and the patterns'.
VALUES = (
    "John Smith", "Anna Meier", "Sarah Johnson", "Vienna", "New York", "Acme Corp",
    "anna.meier@example.com", "+44 20 7946 0958", "+43 1 5321 0123",
    "5 March 2001", "December 24, 1999", "12.03.2020", "2021-04-05",
    "DE89 3704 0044 0532 0130 00", "4111 1111 1111 1111", "48.2082, 16.3738",
    "221B Baker Street, London NW1 6XE", "AB123456C", "123-45-6789", "AB12 CDE", "192.168.1.20",
    "2001:db8::1", "passport 123456789",
)
WORDS = ("the", "report", "was", "sent", "to", "and", "on", "by", "with", "a", "copy", "of", "for", "later")


def sentence(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(2, 6))]
    words.insert(rng.randint(0, len(words)), rng.choice(VALUES))
    words.insert(rng.randint(0, len(words)), rng.choice(VALUES))
    text = " ".join(words)
    return text[0].upper() + text[1:] + rng.choice((".", ";", ",", "!"))


def broken(rng, text, line_end="\n"):
    """text with some of its spaces, inside values too, turned into line breaks."""
    return "".join(line_end if character == " " and rng.random() < 0.3 else character for character in text)


def plain_text(rng):
    line_end = rng.choice(("\n", "\r\n"))
    paragraphs = [broken(rng, " ".join(sentence(rng) for _ in range(rng.randint(1, 3))), line_end)
                  for _ in range(rng.randint(1, 4))]
    return (line_end * 2).join(paragraphs) + line_end


def markdown(rng):
    blocks = []
    for _ in range(rng.randint(2, 5)):
        shape = rng.choice(("heading", "list", "table", "emphasis", "paragraph"))
        if shape == "heading":
            blocks.append("#" * rng.randint(1, 3) + " " + sentence(rng))
        elif shape == "list":
            blocks.append("\n".join(f"{rng.choice('-*+')} {broken(rng, sentence(rng))}" for _ in range(3)))
        elif shape == "table":
            rows = [" | ".join(rng.choice(VALUES + WORDS) for _ in range(3)) for _ in range(rng.randint(1, 3))]
            blocks.append("\n".join(f"| {row} |" for row in ["a | b | c", "--- | --- | ---", *rows]))
        elif shape == "emphasis":
            blocks.append(f"Signed by **{rng.choice(VALUES)}** on _{rng.choice(VALUES)}_.")
        else:
            blocks.append(broken(rng, sentence(rng)))
    return "\n\n".join(blocks) + "\n"


def subtitles(rng, suffix):
    cues = []
    for number in range(1, rng.randint(2, 4)):
        timing = f"00:00:{number:02},000 --> 00:00:{number:02},900"
        if suffix == ".vtt":
            timing = timing.replace(",", ".")
        cues.append(f"{number}\n{timing}\n{broken(rng, sentence(rng))}")
    return ("WEBVTT\n\n" if suffix == ".vtt" else "") + "\n\n".join(cues) + "\n"


def word_paragraphs(rng):
    """Paragraph texts whose tabs and line breaks become w:tab and w:br, each cut into runs."""
    return [
        broken(rng, sentence(rng)).replace(" ", "\t", 1) if rng.random() < 0.3 else broken(rng, sentence(rng))
        for _ in range(rng.randint(1, 4))
    ]


def word_package(rng, texts):
    body = ""
    for text in texts:
        content = []
        for piece in re.split(r"([\t\n])", text):
            if piece == "\t":
                content.append("<w:r><w:tab/></w:r>")
            elif piece == "\n":
                content.append("<w:r><w:br/></w:r>")
            elif piece:
                cut = rng.randint(0, len(piece))
                content += [run(part) for part in (piece[:cut], piece[cut:]) if part]
        body += paragraph(*content)
    return package(body)


def reads_back(source, output):
    """The values of source that the placeholders of output stand for, in order, or None
    where output is no reading of source: its text between placeholders kept as it was,
    and each placeholder standing for one non-empty stretch of source."""
    kept = PLACEHOLDER_PATTERN.split(output)
    pattern = "(.+?)".join(re.escape(piece) for piece in kept)
    match = re.fullmatch(pattern, source, re.DOTALL)
    return None if match is None else list(match.groups())


def texts_of_package(data):
    """Each paragraph's text, its tabs and breaks written as characters."""
    root = etree.fromstring(zipfile.ZipFile(io.BytesIO(data)).read("word/document.xml"))
    texts = []
    for element in root.iter(f"{{{W_NS}}}p"):
        pieces = []
        for node in element.iter(f"{{{W_NS}}}t", f"{{{W_NS}}}tab", f"{{{W_NS}}}br"):
            pieces.append({"t": node.text or "", "tab": "\t", "br": "\n"}[etree.QName(node).localname])
        texts.append("".join(pieces))
    return texts


def redacted(tmp_path, detector, name, data):
    path = tmp_path / name
    path.write_bytes(data)
    return open(process_file(str(path), detector).output, "rb").read()


def assert_every_character_kept_or_replaced(sources, outputs, boundary=None):
    placed = 0
    for source, output in zip(sources, outputs, strict=True):
        values = reads_back(source, output)
        assert values is not None, (source, output)
        for value in values:
            # A value never runs into the next paragraph, nor across a boundary.
            assert "\n\n" not in value and "\r\n\r\n" not in value, (value, source, output)
            assert boundary is None or boundary not in value, (value, source, output)
        placed += len(values)
    return placed


@pytest.mark.parametrize("suffix", [".txt", ".md", ".srt", ".vtt"])
@pytest.mark.parametrize("seed", range(12))
def test_text_documents_read_back_into_their_characters(tmp_path, detector, suffix, seed):
    rng = random.Random(f"{suffix}{seed}")
    make = {".txt": plain_text, ".md": markdown}.get(suffix, lambda r: subtitles(r, suffix))
    source = make(rng)
    output = redacted(tmp_path, detector, "document" + suffix, source.encode()).decode()
    boundary = "|" if suffix == ".md" else None
    assert assert_every_character_kept_or_replaced([source], [output], boundary) > 0


@pytest.mark.parametrize("seed", range(12))
def test_word_paragraphs_read_back_into_their_characters(tmp_path, detector, seed):
    rng = random.Random(f"docx{seed}")
    texts = word_paragraphs(rng)
    output = redacted(tmp_path, detector, "document.docx", word_package(rng, texts))
    outputs = texts_of_package(output)
    # Tabs and breaks are elements of their own, never part of a value's text.
    assert [re.sub(r"[^\t\n]", "", text) for text in outputs] == [re.sub(r"[^\t\n]", "", text) for text in texts]
    assert assert_every_character_kept_or_replaced(texts, outputs, boundary="\t") > 0


def test_reads_back_tells_a_lost_character_from_a_replaced_one():
    assert reads_back("on 5 March\n2001, later", "on [DATE_1], later") == ["5 March\n2001"]
    assert reads_back("on 5 March\n2001, later", "on [DATE_1]\n, later") is None
    assert reads_back("| Anna | clerk |", "| [PERSON_1] |") == ["Anna | clerk"]
    assert reads_back("a b", "a b") == []


def unit_output(unit, detections):
    return apply_edits(unit.source, Redactor().edits(unit, detections))


def found(unit, value, category="DATE"):
    start = unit.text.index(value)
    return Detection(start, start + len(value), category, value)


@pytest.mark.parametrize(
    ("unit", "value", "output"),
    [
        # A line break that a value runs over goes with the value.
        pytest.param(TextUnit.project("on 5 March\n2001, later"), "5 March 2001", "on [DATE_1], later", id="lf"),
        pytest.param(TextUnit.project("on 5 March\r\n2001."), "5 March 2001", "on [DATE_1].", id="crlf"),
        # A blank line ends a paragraph, which no value crosses.
        pytest.param(TextUnit.project("le 27\n\njuillet"), "27  juillet", "le [DATE_1]\n\n[DATE_1]", id="blank-line"),
        # Markup that the detector never saw stays where it was, around the placeholder.
        pytest.param(markdown_unit("**5 March** 2001"), "5 March 2001", "**[DATE_1]**", id="emphasis"),
        # A boundary no value crosses: each side is replaced on its own.
        pytest.param(markdown_unit("| 5 March | 2001 |"), "5 March   2001", "| [DATE_1]|[DATE_1] |", id="cell"),
        pytest.param(markdown_unit("# On 5 March\n2001 we met"), "5 March 2001", "# On [DATE_1]\n[DATE_1] we met",
                     id="heading"),
        pytest.param(markdown_unit("- 5 March\n- 2001"), "5 March 2001", "- [DATE_1]\n- [DATE_1]", id="list-items"),
        # A wrapped line of a paragraph is no heading's end.
        pytest.param(markdown_unit("On 5 March\n2001 we met"), "5 March 2001", "On [DATE_1] we met", id="wrapped"),
    ],
)
def test_a_value_over_a_break_is_replaced_whole_or_on_each_side(unit, value, output):
    assert unit_output(unit, [found(unit, value)]) == output


def test_word_table_cells_are_read_apart(tmp_path, detector):
    cells = "".join(f"<w:tc>{paragraph(run(text))}</w:tc>" for text in ("Signed in March", "2001 by", "John Smith"))
    output = redacted(tmp_path, detector, "table.docx", package(f"<w:tbl><w:tr>{cells}</w:tr></w:tbl>"))
    assert texts_of_package(output) == ["Signed in March", "2001 by", "[PERSON_1]"]


def test_a_value_over_a_word_tab_or_break_is_replaced_on_each_side():
    prepared = DocxFile(package(paragraph(run("on 5"), "<w:r><w:tab/></w:r>", run("March"),
                                          "<w:r><w:br/></w:r>", run("2001 ok"))))
    data, _ = redact(prepared, DATE=["5\tMarch 2001"])
    assert texts_of_package(data) == ["on [DATE_1]\t[DATE_1]\n[DATE_1] ok"]
