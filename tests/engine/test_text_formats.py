import io

import pytest
import spacy

from zara_deroru.detection.detector import Detector
from zara_deroru.processing import process_file
from zara_deroru.problems import UnsupportedEncoding
from zara_deroru.formats.text_file import TextFile
from zara_deroru.formats.plain_text import prepare_text

from text_helpers import redact

LE, BE, SIG = b"\xff\xfe", b"\xfe\xff", b"\xef\xbb\xbf"
LETTER = "Dear Anna Meier,\r\nsee you in Wien.\r\n"


@pytest.mark.parametrize(
    ("data", "encoding", "bom", "text"),
    [
        (b"", "utf-8", b"", ""),
        ("Grüße\n".encode(), "utf-8", b"", "Grüße\n"),
        (SIG, "utf-8-sig", b"", ""),
        (SIG + "Grüße".encode(), "utf-8-sig", b"", "Grüße"),
        (LE, "utf-16-le", LE, ""),
        (LE + "Grüße\r\n".encode("utf-16-le"), "utf-16-le", LE, "Grüße\r\n"),
        (BE + "Grüße\r".encode("utf-16-be"), "utf-16-be", BE, "Grüße\r"),
        # A second mark after the first is text, not a mark.
        (LE + "\ufeffx".encode("utf-16-le"), "utf-16-le", LE, "\ufeffx"),
        # The UTF-8 mark is looked for after a UTF-16 mark as well.
        (LE + SIG + b"x", "utf-8-sig", LE, "x"),
    ],
)
def test_marks_choose_the_codec(data, encoding, bom, text):
    prepared = prepare_text(data, ".txt")
    assert (prepared.encoding, prepared.bom, prepared.chunks) == (encoding, bom, [text])
    assert (prepared.editable, prepared.warnings) == ([0], [])
    assert prepared.units[0].source == text


@pytest.mark.parametrize(
    "data",
    [
        b"",
        SIG,
        LE,
        BE,
        LE + SIG + b"x",
        b"line one\nline two\n",
        b"line one\r\nline two\r\n",
        b"line one\rline two\r",
        b"mixed\r\n\n\r\r\n\rend",
        SIG + LETTER.encode(),
        LE + LETTER.encode("utf-16-le"),
        BE + LETTER.encode("utf-16-be"),
        "Ünïcödé \u2028 \U0001f600 \x00\t\x0c".encode(),
    ],
)
def test_unedited_file_comes_back_byte_for_byte(data):
    assert redact(prepare_text(data, ".txt"))[0] == data


@pytest.mark.parametrize(
    ("mark", "codec"),
    [(b"", "utf-8"), (SIG, "utf-8"), (LE, "utf-16-le"), (BE, "utf-16-be")],
)
def test_redacted_file_keeps_mark_codec_and_line_ends(mark, codec):
    prepared = prepare_text(mark + LETTER.encode(codec), ".txt")
    output, counts = redact(prepared, PERSON=["Anna Meier"], LOCATION=["Wien"])
    assert output == mark + "Dear [PERSON_1],\r\nsee you in [LOCATION_1].\r\n".encode(codec)
    assert counts == {"PERSON": 1, "LOCATION": 1}


def test_counts_are_occurrences():
    prepared = prepare_text(b"Anna Meier, Anna Meier\nand Anna Meier", ".txt")
    assert redact(prepared, PERSON=["Anna Meier"]) == (
        b"[PERSON_1], [PERSON_1]\nand [PERSON_1]",
        {"PERSON": 3},
    )


@pytest.mark.parametrize(
    "data",
    [
        # A byte-order mark names the encoding: nothing else is tried.
        SIG + b"\xff",
        LE + b"a\x00b",  # odd number of bytes
        LE + "\ud800".encode("utf-16-le", "surrogatepass"),  # lone surrogate
        # Without one, control characters tell what is no text.
        b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR",
        b"caf\xe9\x1b[0m",
    ],
)
def test_undecodable_bytes_fail(data):
    with pytest.raises(UnsupportedEncoding):
        prepare_text(data, ".txt")


CP1252 = "Grüße, Zoë – “Anna” €5\r\n"


@pytest.mark.parametrize(
    ("data", "encoding", "note"),
    [
        (CP1252.encode("cp1252"), "cp1252", "Read as Western European (Windows-1252) text."),
        # 0x81 is undefined in Windows-1252 and a control character in ISO-8859-1.
        ("Grüße\x81 Anna\n".encode("latin-1"), "latin-1", "Read as Western European (ISO-8859-1) text."),
        # Valid UTF-8 stays UTF-8, even where Windows-1252 would decode it too.
        (CP1252.encode(), "utf-8", None),
    ],
)
@pytest.mark.parametrize("suffix", [".txt", ".md"])
def test_older_encodings_are_read_and_written_back_byte_for_byte(data, encoding, note, suffix):
    prepared = prepare_text(b"Anna Meier " + data, suffix)
    assert (prepared.encoding, prepared.warnings) == (encoding, [note] if note else [])
    output, counts = redact(prepared, PERSON=["Anna Meier"])
    assert (output, counts) == (b"[PERSON_1] " + data, {"PERSON": 1})


def test_older_encoding_of_subtitles_keeps_the_warnings_of_the_format():
    data = "WEBVTT\n\nSTYLE\n::cue {}\n\n00:01.000 --> 00:02.000\nJosé Ruiz\n".encode("cp1252")
    prepared = prepare_text(data, ".vtt")
    assert prepared.warnings == [
        "Read as Western European (Windows-1252) text.",
        "VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing.",
    ]
    assert redact(prepared, PERSON=["José Ruiz"])[0] == data.replace("José Ruiz".encode("cp1252"), b"[PERSON_1]")


def test_write_needs_one_edits_map_per_unit():
    prepared = prepare_text(b"Anna", ".txt")
    stream = io.BytesIO()
    with pytest.raises(ValueError):
        prepared.write([{0: "[PERSON_1]"}, {}], stream)
    with pytest.raises(ValueError):
        prepared.write([], stream)
    assert stream.getvalue() == b""


def test_write_leaves_the_file_unchanged():
    prepared = prepare_text(b"Anna Meier", ".txt")
    edits = [{0: "[PERSON_1]", **{i: "" for i in range(1, 10)}}]
    first, second, plain = io.BytesIO(), io.BytesIO(), io.BytesIO()
    prepared.write(edits, first)
    prepared.write(edits, second)
    prepared.write([{}], plain)
    assert first.getvalue() == second.getvalue() == b"[PERSON_1]"
    assert plain.getvalue() == b"Anna Meier"
    assert prepared.chunks == ["Anna Meier"]


def test_write_is_a_single_write():
    class Recorder(io.BytesIO):
        calls = 0

        def write(self, data):
            self.calls += 1
            return super().write(data)

    stream = Recorder()
    TextFile(["a", "b", "c"], [], [], "utf-16-be", [], BE).write([], stream)
    assert (stream.calls, stream.getvalue()) == (1, BE + "abc".encode("utf-16-be"))


@pytest.fixture(scope="module")
def english_detector():
    return Detector(spacy.load("en_core_web_md"))


@pytest.mark.parametrize(
    ("name", "document", "redacted", "counts", "warnings"),
    [
        (
            "notes.TXT",
            "\ufeffDear John Smith,\r\nsee you in Vienna on 12 March 2024.\r\nJohn Smith\r\n",
            "\ufeffDear [PERSON_1],\r\nsee you in [LOCATION_1] on [DATE_1].\r\n[PERSON_1]\r\n",
            {"PERSON": 2, "LOCATION": 1, "DATE": 1},
            [],
        ),
        (
            "notes.md",
            "# Call [John Smith](mailto:john@example.com)\n\n**Anna Meier** lives in _Vienna_.\n",
            "# Call [[PERSON_1]](mailto:[EMAIL_1])\n\n**[PERSON_2]** lives in _[LOCATION_1]_.\n",
            {"PERSON": 2, "EMAIL": 1, "LOCATION": 1},
            [],
        ),
        (
            "talk.srt",
            "1\n00:00:01,000 --> 00:00:02,000\n<i>John Smith</i> in Vienna\n\n2\n00:00:03,000 --> 00:00:04,000\nJohn Smith\n",
            "1\n00:00:01,000 --> 00:00:02,000\n<i>[PERSON_1]</i> in [LOCATION_1]\n\n2\n00:00:03,000 --> 00:00:04,000\n[PERSON_1]\n",
            {"PERSON": 2, "LOCATION": 1},
            [],
        ),
        (
            "talk.vtt",
            "WEBVTT\n\nNOTE Recorded by John Smith\n\n00:01.000 --> 00:02.000\n<v Anna Meier>Hello John Smith\n",
            "WEBVTT\n\nNOTE Recorded by [PERSON_1]\n\n00:01.000 --> 00:02.000\n<v [PERSON_2]>Hello [PERSON_1]\n",
            {"PERSON": 3},
            [],
        ),
    ],
)
def test_end_to_end_with_a_pipeline(tmp_path, english_detector, name, document, redacted, counts, warnings):
    source = tmp_path / name
    source.write_bytes(document.encode())
    result = process_file(str(source), english_detector, output=str(tmp_path / ("out_" + name)))
    assert (tmp_path / ("out_" + name)).read_bytes() == redacted.encode()
    assert (result.counts, result.warnings) == (counts, warnings)
