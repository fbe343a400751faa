"""What a PDF's fonts tell the reader of its pages: glyph names, character maps and the
bounded decoding of the streams they come in."""

import zlib

import pikepdf
import pytest

from zara_deroru.formats.pdf import cmaps, glyph_names, standard_fonts, streams
from zara_deroru.formats.plain_text import DocumentTooLarge


@pytest.mark.parametrize(
    ("name", "text"),
    [
        ("a", "a"), ("eacute", "é"), ("Ccedilla", "Ç"), ("idieresis", "ï"), ("Oslash", "Ø"), ("germandbls", "ß"),
        ("quoteright", "\u2019"), ("uni00E9", "é"), ("uni00660069", "fi"), ("u1F600", "\U0001F600"),
        ("f_f_i", "ffi"), ("a.sc", "a"), ("g12", None), ("cid34", None), (".notdef", None),
    ],
)
def test_glyph_names_give_their_text(name, text):
    assert glyph_names.text_of(name) == text


CMAP = b"""/CIDInit /ProcSet findresource begin 12 dict begin begincmap
/CMapName /Test def
2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange
2 beginbfchar <01> <0041> <8001> <00660069> endbfchar
2 beginbfrange <10> <12> <0061> <20> <21> [<0078> <D83DDE00>] endbfrange
1 begincidrange <9000> <90FF> 500 endcidrange
endcmap CMapName currentdict /CMap defineresource pop end end"""


def test_a_character_map_splits_codes_by_its_code_space_and_maps_them():
    found = cmaps.parse(CMAP)
    assert found.split(b"\x01\x80\x01\x11", 2) == [b"\x01", b"\x80\x01", b"\x11"]
    assert [found.text(code) for code in (b"\x01", b"\x80\x01", b"\x10", b"\x12", b"\x20", b"\x21")] == [
        "A", "fi", "a", "c", "x", "\U0001F600"]
    assert (found.text(b"\x13"), found.cid(b"\x90\x05"), found.cid(b"\x91\x00")) == (None, 505, None)


def test_a_wide_range_is_looked_up_rather_than_spread():
    found = cmaps.parse(b"1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                        b"1 beginbfrange <0000> <FFFF> <0000> endbfrange")
    assert len(found.single) == 0 and found.text(b"\x00\xe9") == "é"


@pytest.mark.parametrize(
    ("face", "text", "width"),
    [("Helvetica", "Jean", 2.168), ("Times-Roman", "Jean", 1.777), ("Times-Roman", "Jéan", 1.777),
     ("Courier", "Jean", 2.4), ("Helvetica-Bold", "Ø", 0.778)],
)
def test_standard_faces_measure_their_text(face, text, width):
    assert standard_fonts.text_width(face, text) == pytest.approx(width)


@pytest.mark.parametrize(("name", "face"), [("/Helvetica-Oblique", "Helvetica"), ("/ABCDEF+Times-Bold", "Times-Bold"),
                                            ("/Courier-BoldOblique", "Courier"), ("/Calibri", None)])
def test_a_font_name_gives_its_standard_face(name, face):
    assert standard_fonts.face_of(name) == face


@pytest.mark.parametrize(
    ("data", "filters", "budget", "refused"),
    [
        (zlib.compress(b"BT ET " * 1000), ["/FlateDecode"], 10_000, False),
        (zlib.compress(b" " * (32 << 20)), ["/FlateDecode"], 1 << 20, True),
        (zlib.compress(b" " * (32 << 20)).hex().encode() + b">", ["/ASCIIHexDecode", "/FlateDecode"], 1 << 20, True),
        (zlib.compress(zlib.compress(b" " * 1000)), ["/FlateDecode", "/FlateDecode"], 1 << 20, True),
    ],
    ids=["within", "inflating", "inflating behind hex", "inflated twice"],
)
def test_streams_are_decoded_within_their_budget(data, filters, budget, refused):
    with pikepdf.new() as pdf:
        stream = pdf.make_stream(b"")
        stream.write(data, filter=pikepdf.Array([pikepdf.Name(name) for name in filters]))
        if refused:
            with pytest.raises(DocumentTooLarge):
                streams.read(stream, streams.Budget(budget))
        else:
            assert streams.read(stream, streams.Budget(budget)) == b"BT ET " * 1000
