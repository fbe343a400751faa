import os

import pytest

from zara_deroru.processing import process_file
from zara_deroru.formats.subtitles import TIMING, subtitle
from zara_deroru.formats.plain_text import prepare_text

from text_helpers import redact

SETTINGS = "VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing."
NO_HEADER = "VTT input must start with WEBVTT."
BAD_CUE = "Invalid subtitle cue: expected an identifier and timestamp line."

SRT = """1
00:00:01,000 --> 00:00:04,000
<i>{\\an8}John Smith</i> arrives
in <font color="#ff0000">Vienna</font>.

2
00:00:05,500 --> 00:00:07,250 X1:40 X2:600 Y1:20 Y2:50
Call +43 1 234 5678, John Smith!

3
00:00:08,000 --> 00:00:09,000

"""

VTT = """WEBVTT - Interview with Anna Meier
Kind: captions

NOTE written by Anna Meier

STYLE
::cue { color: yellow }

REGION
id:fred

intro
00:01.000 --> 00:04.000 line:0 position:50%
<v Anna Meier>Hello John Smith</v>

01:00:05.000 --> 01:00:06.000
<c.loud>Anna Meier</c> &amp; <b>Vienna</b>
"""


def test_subrip_cues_are_units_without_tags():
    prepared = prepare_text(SRT.encode(), ".srt")
    assert [unit.text for unit in prepared.units] == [
        "John Smith arrives in Vienna.",
        "Call +43 1 234 5678, John Smith!",
        "",
    ]
    assert [prepared.chunks[index] for index in prepared.editable] == [unit.source for unit in prepared.units]
    assert prepared.chunks[prepared.editable[2]] == ""
    assert "".join(prepared.chunks) == SRT
    assert prepared.warnings == []


def test_subrip_redaction_keeps_numbers_timing_tags_and_codes():
    output, counts = redact(
        prepare_text(SRT.encode(), ".srt"),
        PERSON=["John Smith"],
        LOCATION=["Vienna"],
        PHONE=["+43 1 234 5678"],
    )
    expected = (
        SRT.replace("John Smith", "[PERSON_1]").replace(">Vienna<", ">[LOCATION_1]<").replace("+43 1 234 5678", "[PHONE_1]")
    )
    assert output == expected.encode()
    assert counts == {"PERSON": 2, "LOCATION": 1, "PHONE": 1}


def test_webvtt_scans_header_notes_and_cue_texts():
    prepared = prepare_text(VTT.encode(), ".vtt")
    # The keywords stay hidden; the speaker of a voice tag is a unit of its own, ahead of its cue text.
    assert [unit.text for unit in prepared.units] == [
        " - Interview with Anna Meier Kind: captions", " written by Anna Meier",
        "Anna Meier", "Hello John Smith", "Anna Meier &amp; Vienna ",
    ]
    assert prepared.warnings == [SETTINGS]
    # Style and region come back unscanned.
    output, counts = redact(prepared, PERSON=["Anna Meier", "John Smith", "fred", "yellow"], LOCATION=["Vienna"])
    assert output.decode() == VTT.replace("Anna Meier", "[PERSON_1]").replace("John Smith", "[PERSON_2]").replace(
        ">Vienna<", ">[LOCATION_1]<"
    )
    assert counts == {"PERSON": 5, "LOCATION": 1}


@pytest.mark.parametrize(
    ("source", "units", "warnings"),
    [
        ("WEBVTT", [""], []),
        # A cue glued to the header belongs to it.
        ("WEBVTT\n00:01.000 --> 00:02.000\nAnna\n", [" 00:01.000 --> 00:02.000 Anna "], []),
        ("WEBVTT\n\nNOTE\nAnna\n\nNOTE\tAnna\n\nNOTE Anna\n\n  STYLE  \nx\n", ["", " Anna", "\tAnna", " Anna"],
         [SETTINGS]),
        ("WEBVTT\n\nREGION\nid:x\n\nSTYLE\n::cue { }\n", [""], [SETTINGS]),
        # "NOTES" is no note, so it must be a cue.
        ("WEBVTT\n\nNOTES\n00:01.000 --> 00:02.000\nAnna\n", ["", "Anna "], []),
    ],
)
def test_webvtt_blocks(source, units, warnings):
    prepared = prepare_text(source.encode(), ".vtt")
    assert [unit.text for unit in prepared.units] == units
    assert prepared.warnings == warnings
    assert "".join(prepared.chunks) == source


def test_subrip_has_no_metadata_blocks():
    with pytest.raises(ValueError, match=BAD_CUE):
        prepare_text(b"NOTE\n00:01.000 --> 00:02.000\n\nNOTE x\n", ".srt")


@pytest.mark.parametrize(
    ("suffix", "source", "message"),
    [
        (".vtt", "\nWEBVTT\n", NO_HEADER),
        (".vtt", "webvtt\n", NO_HEADER),
        (".vtt", " WEBVTT\n", NO_HEADER),
        (".vtt", "", NO_HEADER),
        (".vtt", "1\n00:00:01.000 --> 00:00:02.000\nAnna\n", NO_HEADER),
        # A blank line inside a cue text leaves a piece without a timing line.
        (".srt", "1\n00:00:01,000 --> 00:00:02,000\nAnna\n\nMeier\n", BAD_CUE),
        (".vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nAnna\n\nMeier\n", BAD_CUE),
        # The timing line must be the first or second line.
        (".srt", "1\nextra\n00:00:01,000 --> 00:00:02,000\nAnna\n", BAD_CUE),
        (".srt", "1\n00:00:01,000-->00:00:02,000\nAnna\n", BAD_CUE),
        (".srt", "1\n1:00:01,000 --> 1:00:02,000\nAnna\n", BAD_CUE),
        (".srt", "1\n00:00:01,00 --> 00:00:02,00\nAnna\n", BAD_CUE),
        (".srt", "just text", BAD_CUE),
    ],
)
def test_refusals(suffix, source, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        prepare_text(source.encode(), suffix)


def test_refused_subtitles_leave_no_file(tmp_path):
    source = tmp_path / "talk.vtt"
    source.write_bytes(b"1\n00:00:01.000 --> 00:00:02.000\nAnna\n")
    with pytest.raises(ValueError, match=NO_HEADER):
        process_file(str(source), None, output=str(tmp_path / "out.vtt"))
    assert os.listdir(tmp_path) == ["talk.vtt"]


@pytest.mark.parametrize(
    ("line", "is_timing"),
    [
        ("00:00:01,000 --> 00:00:02,000", True),
        ("00:01.000 --> 00:02.000", True),
        ("123:00:01.000 --> 123:00:02.000\r\n", True),
        ("00:01.000\t-->  00:02.000 align:start size:50%\n", True),
        ("00:01.000 --> 00:02.000 \r\r\n", True),
        ("\u0660\u0660:\u0660\u0661.\u0660\u0660\u0660 --> 00:02.000", True),
        ("00:01.000 --> 00:02.000x", False),
        ("00:01.000 --> 00:02.000\u2028", False),
        (" 00:01.000 --> 00:02.000", False),
        ("00:01.0000 --> 00:02.000", False),
        ("0:01.000 --> 00:02.000", False),
        ("00:01.000 -> 00:02.000", False),
    ],
)
def test_timing_line(line, is_timing):
    assert bool(TIMING.match(line)) is is_timing


@pytest.mark.parametrize(
    ("source", "chunks", "editable"),
    [
        # The cue number is optional; every run of line breaks is a chunk of its own.
        (
            "\n\n00:00:01,000 --> 00:00:02,000\nA\n\n\n\n7\n00:00:03,000 --> 00:00:04,000\r\nB",
            ["", "\n\n", "00:00:01,000 --> 00:00:02,000\n", "A", "\n\n\n\n",
             "7\n00:00:03,000 --> 00:00:04,000\r\n", "B"],
            [3, 6],
        ),
        # A cue without text still gives an editable (empty) chunk.
        ("1\n00:00:01,000 --> 00:00:02,000", ["1\n00:00:01,000 --> 00:00:02,000", ""], [1]),
        (" \t\n\n", [" \t", "\n\n", ""], []),
    ],
)
def test_subrip_chunks(source, chunks, editable):
    prepared = subtitle(source, ".srt", "utf-8")
    assert (prepared.chunks, prepared.editable, prepared.bom) == (chunks, editable, b"")
    assert len(prepared.units) == len(editable)


def test_cue_text_line_breaks():
    source = "1\r\n00:00:01,000 --> 00:00:02,000\r\nAnna\r\nMeier\r\n\r\n"
    prepared = prepare_text(source.encode(), ".srt")
    assert prepared.units[0].text == "Anna Meier"
    assert redact(prepared, PERSON=["Anna Meier"])[0] == source.replace("Anna\r\nMeier", "[PERSON_1]").encode()


@pytest.mark.parametrize(
    ("cue", "text"),
    [
        # Tags and override codes on one line are markup, whatever their case.
        ("<B>Hi</B> <font color=\"red\">Paris</font> {\\pos(1,2)}x", "Hi Paris x"),
        ("<c.loud.left>Hi</c> <lang en-GB>Paris</lang> <00:00:01.500>x <ruby>y<rt>z</rt></ruby>", "Hi Paris x yz"),
        # A "<" or "{" that opens no tag on its line is text, and so is what follows it.
        ("I <3 you, Anna Meier.\n<i>Bye!</i>", "I <3 you, Anna Meier. Bye!"),
        ("Score was 3 < 5 for Anna Meier >", "Score was 3 < 5 for Anna Meier >"),
        ("<v\nAnna Meier>Hi {\\pos(1,2)\n}Paris {no code}", "<v Anna Meier>Hi {\\pos(1,2) }Paris {no code}"),
        ("<b\n>Anna Meier</b>", "<b >Anna Meier"),
        ("<vid Anna Meier>Hi <span>Paris</span>", "<vid Anna Meier>Hi <span>Paris</span>"),
    ],
)
def test_only_well_formed_tags_on_one_line_are_markup(cue, text):
    prepared = prepare_text(f"1\n00:00:01,000 --> 00:00:02,000\n{cue}\n".encode(), ".srt")
    assert [unit.text for unit in prepared.units] == [text + " "]  # the cue's line end


@pytest.mark.parametrize(
    ("suffix", "source", "redacted"),
    [
        (
            ".srt",
            "1\n00:00:01,000 --> 00:00:02,000\nI <3 you, John Smith. Call me on +44 20 7946 0958.\n<i>Bye!</i>\n\n"
            "2\n00:00:03,000 --> 00:00:04,000\nJohn Smith\n",
            "1\n00:00:01,000 --> 00:00:02,000\nI <3 you, [PERSON_1]. Call me on [PHONE_1].\n<i>Bye!</i>\n\n"
            "2\n00:00:03,000 --> 00:00:04,000\n[PERSON_1]\n",
        ),
        (
            ".vtt",
            "WEBVTT\n\n00:01.000 --> 00:02.000\nScore was 3 < 5 for John Smith\n<b>2 > 1</b>\n",
            "WEBVTT\n\n00:01.000 --> 00:02.000\nScore was 3 < 5 for [PERSON_1]\n<b>2 > 1</b>\n",
        ),
    ],
)
def test_a_stray_angle_bracket_hides_no_detail(suffix, source, redacted):
    output, counts = redact(prepare_text(source.encode(), suffix), PERSON=["John Smith"], PHONE=["+44 20 7946 0958"])
    assert output == redacted.encode()


@pytest.mark.parametrize("suffix, document", [(".srt", SRT), (".vtt", VTT)])
@pytest.mark.parametrize("newline", ["\n", "\r\n"])
@pytest.mark.parametrize(
    ("mark", "codec"),
    [(b"", "utf-8"), (b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe", "utf-16-le"), (b"\xfe\xff", "utf-16-be")],
)
def test_unedited_document_comes_back_byte_for_byte(suffix, document, newline, mark, codec):
    data = mark + document.replace("\n", newline).encode(codec)
    prepared = prepare_text(data, suffix)
    assert (prepared.bom, len(prepared.units)) == (mark if codec.startswith("utf-16") else b"", {".srt": 3, ".vtt": 5}[suffix])
    assert redact(prepared)[0] == data


HEADER = "WEBVTT\r\n\r\n"


@pytest.mark.parametrize(
    ("cue", "redacted", "persons"),
    [
        # The speaker gets the placeholder of the same name in the cue text.
        ("<v Anna Meier>Hello, Anna Meier!", "<v [PERSON_1]>Hello, [PERSON_1]!", 2),
        ("<v.loud.left Peter Miller>Hi</v>", "<v.loud.left [PERSON_1]>Hi</v>", 1),
        # The annotation is a name by definition, even one the pipeline does not know.
        ("<v  Zora Quendt >Hi John Smith", "<v  [PERSON_1] >Hi [PERSON_2]", 2),
        ("<v Anna Meier>Hi\r\n<v Zora Quendt>Hi Anna Meier", "<v [PERSON_1]>Hi\r\n<v [PERSON_2]>Hi [PERSON_1]", 3),
        # A voice tag broken across lines is no tag: its annotation is text, not a speaker.
        ("<v\r\nZora\r\nQuendt>Hi", "<v\r\nZora\r\nQuendt>Hi", 0),
        # A placeholder annotation stays, and new serials start above it.
        ("<v [PERSON_4]>Hi Anna Meier", "<v [PERSON_4]>Hi [PERSON_5]", 1),
        ("<v Zora [PERSON_2]>Hi", "<v [PERSON_3] [PERSON_2]>Hi", 1),
        # No annotation, or no voice tag at all.
        ("<v.loud>Hi <v >there", "<v.loud>Hi <v >there", 0),
        ("<vid Zora Quendt>Hi <b>x</b>", "<vid Zora Quendt>Hi <b>x</b>", 0),
    ],
)
@pytest.mark.parametrize("suffix", [".vtt", ".srt"])
def test_voice_tag_speaker_is_redacted(tmp_path, detector, cue, redacted, persons, suffix):
    head = HEADER if suffix == ".vtt" else "1\r\n"
    timing = "00:00:01.000 --> 00:00:02.000\r\n" if suffix == ".vtt" else "00:00:01,000 --> 00:00:02,000\r\n"
    source = tmp_path / f"talk{suffix}"
    source.write_bytes((head + timing + cue + "\r\n\r\n").encode())
    result = process_file(str(source), detector, output=str(tmp_path / f"out{suffix}"))
    assert (tmp_path / f"out{suffix}").read_bytes() == (head + timing + redacted + "\r\n\r\n").encode()
    assert result.counts.get("PERSON", 0) == persons


def test_a_name_called_at_a_cue_start_is_found_as_in_dialogue(tmp_path, french):
    # A cue is speech: no dash nor quotation mark is needed for a call to count.
    source = tmp_path / "in.srt"
    source.write_text(
        "1\n00:00:01,000 --> 00:00:03,000\nSophie, tu peux rappeler le fournisseur ?\n\n"
        "2\n00:00:04,000 --> 00:00:06,000\nOui, je le fais tout de suite.\n",
        "utf-8",
    )
    process_file(str(source), french, str(tmp_path / "out.srt"))
    output = (tmp_path / "out.srt").read_text("utf-8")
    assert "Sophie" not in output
    assert "[PERSON_1], tu peux rappeler le fournisseur ?" in output
    assert "Oui, je le fais tout de suite." in output
