"""PDF documents built here with the operators and fonts real producers use, redacted
and read back by poppler: the values are gone from the text, their placeholders are
drawn, and nothing else on the page moves."""

import io
import re
import zlib

import pikepdf
import pytest

from pdf_builder import cid_font, cid_string, form, page, saved, simple_font, text_page_pdf
from pdf_checks import assert_changes_only_in_boxes, assert_text_redacted, info_of, needs_poppler, text_of
from text_helpers import redact
from zara_deroru.formats import prepare
from zara_deroru.formats.pdf import cleaning, document
from zara_deroru.formats.pdf.document import IMAGES_WARNING, UNMAPPED_WARNING, PdfFile
from zara_deroru.formats.plain_text import DocumentTooLarge
from zara_deroru.problems import DamagedPdf, EmptyDocument, PdfWithoutPages, ProtectedPdf

PEOPLE = ["Jean Dupont", "Marie Curie"]
CID_CHARACTERS = "Bonjur JeaDpt,ciMCl."


def lines():
    return text_page_pdf(["Bonjour Jean Dupont, ici.", "Second line with Marie Curie, merci."])


def kerning():
    """Words set apart by TJ adjustments instead of spaces, and kerning inside words."""
    pdf = pikepdf.new()
    body = ("BT /F1 12 Tf 72 700 Td [(Bonjour) -278 (Je) 15 (an) -278 (Du) -20 (pont) -278 (ici.)] TJ ET\n"
            "BT /F1 12 Tf 72 680 Td [(Avec) -278 (Marie) -278 (Cu) 30 (rie) (, merci.)] TJ ET\n")
    page(pdf, body, {"/F1": simple_font(pdf)})
    return saved(pdf)


def composite():
    pdf = pikepdf.new()
    first, second = cid_string(CID_CHARACTERS, "Bonjour Jean Dupont, ici."), cid_string(CID_CHARACTERS, "Marie Curie.")
    body = f"BT /F0 11 Tf 72 700 Td <{first}> Tj 0 -18 Td [<{second}>] TJ ET\n"
    page(pdf, body, {"/F0": cid_font(pdf, CID_CHARACTERS)})
    return saved(pdf)


def subset():
    """A subset font whose codes are glyph names, as Ghostscript writes them."""
    text = "Bonjour Jean Dupont, ici. Marie Curie."
    alphabet = sorted(set(text))
    names = {" ": "space", ",": "comma", ".": "period"}
    differences = pikepdf.Array([1] + [pikepdf.Name("/" + names.get(c, c)) for c in alphabet])
    widths = [556 if c.isalpha() else 278 for c in alphabet]
    pdf = pikepdf.new()
    font = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name("/KLMNOP+Helvetica"),
        FirstChar=1, LastChar=len(alphabet), Widths=pikepdf.Array(widths),
        Encoding=pikepdf.Dictionary(Type=pikepdf.Name.Encoding, Differences=differences)))
    encoded = "".join(f"\\{alphabet.index(c) + 1:03o}" for c in text)
    page(pdf, f"BT /F2 12 Tf 72 700 Td ({encoded}) Tj ET\n", {"/F2": font})
    return saved(pdf)


def rotated():
    """A page turned a quarter, with text that runs up the page."""
    pdf = pikepdf.new()
    body = ("BT /F1 12 Tf 0 1 -1 0 300 100 Tm (Bonjour Jean Dupont, ici.) Tj ET\n"
            "BT /F1 12 Tf 0 1 -1 0 320 100 Tm (Avec Marie Curie, merci.) Tj ET\n")
    page(pdf, body, {"/F1": simple_font(pdf)}, rotate=90)
    return saved(pdf)


def in_form():
    """Text in a form XObject, drawn moved and scaled, and next to it on the page."""
    pdf = pikepdf.new()
    font = simple_font(pdf)
    xobject = form(pdf, "BT /F1 10 Tf 0 0 Td (Signed: Jean Dupont, ici.) Tj ET", {"/F1": font}, (0, -5, 300, 20))
    body = "q 1.2 0 0 1.2 72 600 cm /Fx Do Q\nBT /F1 12 Tf 72 700 Td (Avec Marie Curie, merci.) Tj ET\n"
    page(pdf, body, {"/F1": font}, xobjects={"/Fx": xobject})
    return saved(pdf)


def columns():
    """Two columns, the left one drawn first, a value in each."""
    pdf = pikepdf.new()
    left = ["Bonjour Jean Dupont,", "ici la gauche."]
    right = ["Avec Marie Curie,", "ici la droite."]
    body = "".join(f"BT /F1 12 Tf 72 {700 - 16 * at} Td ({line}) Tj ET\n" for at, line in enumerate(left))
    body += "".join(f"BT /F1 12 Tf 330 {700 - 16 * at} Td ({line}) Tj ET\n" for at, line in enumerate(right))
    page(pdf, body, {"/F1": simple_font(pdf)})
    return saved(pdf)


def spacing():
    """Character and word spacing, horizontal scaling, rise, leading and the quote operators."""
    pdf = pikepdf.new()
    body = ("BT /F1 12 Tf 14 TL 1.5 Tc 4 Tw 90 Tz 72 720 Td (Bonjour Jean Dupont, ici.) Tj "
            "(Second Jean Dupont line.) ' 2 0.5 (Avec Marie Curie, merci.) \" 3 Ts (Haut.) Tj ET\n")
    page(pdf, body, {"/F1": simple_font(pdf)})
    return saved(pdf)


BUILT = [lines, kerning, composite, subset, rotated, in_form, columns, spacing]


def redacted(tmp_path, data, **values):
    original = tmp_path / "original.pdf"
    original.write_bytes(data)
    output, counts = redact(prepare(str(original)), **values)
    copy = tmp_path / "copy.pdf"
    copy.write_bytes(output)
    return original, copy, counts


@needs_poppler
@pytest.mark.parametrize("build", BUILT, ids=lambda build: build.__name__)
def test_values_are_taken_out_boxed_and_labelled_and_nothing_else_moves(tmp_path, build):
    original, copy, counts = redacted(tmp_path, build(), PERSON=list(PEOPLE))
    occurrences = sum(squeezed_count(text_of(original), value) for value in PEOPLE)
    assert counts == {"PERSON": occurrences}
    assert_text_redacted(original, copy, PEOPLE)
    assert assert_changes_only_in_boxes(original, copy, tmp_path) >= occurrences


def squeezed_count(text, value):
    return "".join(text.split()).count("".join(value.split()))


@needs_poppler
def test_a_value_too_small_to_label_gets_its_box_alone(tmp_path):
    original, copy, _ = redacted(tmp_path, text_page_pdf(["Merci Jo, ici."]), PERSON=["Jo"])
    assert "Jo" not in text_of(copy) and "[PERSON_1]" not in text_of(copy)
    assert "".join(text_of(copy).split()) == "Merci,ici."
    assert assert_changes_only_in_boxes(original, copy, tmp_path) == 1


@needs_poppler
def test_a_value_over_a_line_break_is_boxed_and_labelled_on_each_line(tmp_path):
    original, copy, counts = redacted(tmp_path, text_page_pdf(["Bonjour Jean", "Dupont, ici."]), PERSON=["Jean Dupont"])
    assert counts == {"PERSON": 1}
    assert_text_redacted(original, copy, ["Jean Dupont"])
    assert "[PERSON_1]" in text_of(copy) and ", ici." in text_of(copy)
    assert assert_changes_only_in_boxes(original, copy, tmp_path) == 2


def test_units_follow_the_reading_order_with_spaces_and_breaks_between(tmp_path):
    (tmp_path / "a.pdf").write_bytes(kerning())
    (tmp_path / "b.pdf").write_bytes(columns())
    assert [unit.text for unit in prepare(str(tmp_path / "a.pdf")).units] == [
        "Bonjour Jean Dupont ici. Avec Marie Curie, merci."]
    assert [unit.source for unit in prepare(str(tmp_path / "b.pdf")).units] == [
        "Bonjour Jean Dupont,\nici la gauche.", "Avec Marie Curie,\nici la droite."]


def test_inserted_spaces_and_breaks_are_never_edited(tmp_path):
    (tmp_path / "a.pdf").write_bytes(kerning())
    unit = prepare(str(tmp_path / "a.pdf")).units[0]
    # The first line sets its words apart by adjustments alone, and a break ends it.
    first_line = unit.text[:len("Bonjour Jean Dupont ici. ")]
    inserted = [at for at, char in enumerate(first_line) if char == " "]
    assert len(inserted) == 4 and all(unit.offsets[at] is None for at in inserted)


def with_properties():
    pdf = pikepdf.new()
    font = simple_font(pdf)
    # Marked content that tells in words what it shows, inline and among the resources.
    page(pdf, "/Span <</ActualText (Jean Dupont)>> BDC BT /F1 12 Tf 72 700 Td (Rien de personnel ici.) Tj ET EMC\n"
              "/Span /MC0 BDC EMC /Span /MC0 BDC EMC\n", {"/F1": font})
    pdf.pages[0].obj.Resources.Properties = pikepdf.Dictionary(
        MC0=pdf.make_indirect(pikepdf.Dictionary(Alt=pikepdf.String("Marie Curie"))))
    with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
        meta["dc:creator"] = ["Claire Martin"]
        meta["dc:title"] = "Lettre de Jean Dupont"
    pdf.docinfo = pdf.make_indirect(pikepdf.Dictionary(
        Title=pikepdf.String("Lettre de Jean Dupont"), Author=pikepdf.String("Claire Martin"),
        Subject=pikepdf.String("Pour Marie Curie"), Keywords=pikepdf.String("Jean Dupont"),
        Creator=pikepdf.String("Writer")))
    outline = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Outlines))
    item = pdf.make_indirect(pikepdf.Dictionary(Title=pikepdf.String("Chez Marie Curie"), Parent=outline,
                                                Dest=pikepdf.Array([pdf.pages[0].obj, pikepdf.Name.Fit])))
    outline.First = outline.Last = item
    pdf.Root.Outlines = outline
    link = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Link, Rect=pikepdf.Array([72, 690, 200, 712]),
        A=pikepdf.Dictionary(S=pikepdf.Name.URI, URI=pikepdf.String("mailto:jean.dupont@example.org?subject=Hi"))))
    note = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Text, Rect=pikepdf.Array([300, 690, 320, 710]),
        Contents=pikepdf.String("Appeler Jean Dupont"), T=pikepdf.String("Claire Martin")))
    field = pdf.make_indirect(pikepdf.Dictionary(
        FT=pikepdf.Name.Tx, T=pikepdf.String("Jean Dupont"), V=pikepdf.String("Marie Curie"),
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Widget, Rect=pikepdf.Array([72, 600, 200, 620])))
    pdf.pages[0].obj.Annots = pdf.make_indirect(pikepdf.Array([link, note, field]))
    figure = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.StructElem, S=pikepdf.Name.Figure,
                                                  Alt=pikepdf.String("Photo de Marie Curie")))
    pdf.Root.StructTreeRoot = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.StructTreeRoot, K=pikepdf.Array([pikepdf.Dictionary(
            S=pikepdf.Name.Document, K=pikepdf.Array([figure]), ActualText=pikepdf.String("Jean Dupont"))])))
    pdf.Root.AcroForm = pikepdf.Dictionary(Fields=pikepdf.Array([field]))
    return saved(pdf)


@needs_poppler
def test_properties_bookmarks_fields_notes_tags_and_link_addresses_hold_no_value(tmp_path):
    original, copy, counts = redacted(tmp_path, with_properties(), known=True, PERSON=list(PEOPLE))
    assert counts == {"PERSON": 13, "EMAIL": 1}
    info = info_of(copy)
    for value in ("Jean Dupont", "Marie Curie", "Claire Martin", "jean.dupont"):
        assert value not in info
        assert value.encode() not in copy.read_bytes()
    with pikepdf.open(copy) as pdf:
        assert str(pdf.docinfo.Title) == "Lettre de [PERSON_1]"
        assert str(pdf.docinfo.Author) == "[PERSON_3]"
        assert str(pdf.docinfo.Creator) == "Writer"
        assert "/Metadata" not in pdf.Root
        assert str(pdf.Root.Outlines.First.Title) == "Chez [PERSON_2]"
        link, note, field = pdf.pages[0].Annots
        assert str(link.A.URI) == "mailto:[EMAIL_1]?subject=Hi"
        assert (str(note.Contents), str(note.T)) == ("Appeler [PERSON_1]", "[PERSON_3]")
        assert (str(field.T), str(field.V)) == ("[PERSON_1]", "[PERSON_2]")
        assert pdf.pages[0].Resources.Properties.MC0.Alt == "[PERSON_2]"
        assert b"<< /ActualText ([PERSON_1]) >> BDC" in pdf.pages[0].Contents.read_bytes()
        tagged = pdf.Root.StructTreeRoot.K[0]
        assert (str(tagged.ActualText), str(tagged.K[0].Alt)) == ("[PERSON_1]", "Photo de [PERSON_2]")


def attachment(pdf):
    pdf.attachments["notes.txt"] = pikepdf.AttachedFileSpec(pdf, b"Jean Dupont, 12 rue des Lilas")


def script(pdf):
    pdf.Root.OpenAction = pikepdf.Dictionary(S=pikepdf.Name.JavaScript, JS=pikepdf.String("app.alert('Jean')"))
    pdf.pages[0].obj.AA = pikepdf.Dictionary(O=pikepdf.Dictionary(S=pikepdf.Name.Launch, F=pikepdf.String("x.exe")))


def thumbnail(pdf):
    pdf.pages[0].obj.Thumb = pdf.make_stream(b"\x00" * 12, Width=2, Height=2, BitsPerComponent=8,
                                             ColorSpace=pikepdf.Name.DeviceRGB)


@pytest.mark.parametrize(
    ("change", "warning", "gone"),
    [
        (attachment, cleaning.ATTACHMENTS_WARNING, lambda pdf: "/Names" not in pdf.Root or
         "/EmbeddedFiles" not in pdf.Root.Names),
        (script, cleaning.SCRIPTS_WARNING, lambda pdf: "/OpenAction" not in pdf.Root and "/AA" not in pdf.pages[0].obj),
        (thumbnail, cleaning.THUMBNAILS_WARNING, lambda pdf: "/Thumb" not in pdf.pages[0].obj),
    ],
    ids=["attachment", "script", "thumbnail"],
)
def test_what_the_copy_must_not_carry_is_removed_and_named(tmp_path, change, warning, gone):
    with pikepdf.open(io.BytesIO(lines())) as pdf:
        change(pdf)
        data = saved(pdf)
    prepared = PdfFile(data)
    assert warning in prepared.warnings
    output, _ = redact(prepared)
    with pikepdf.open(io.BytesIO(output)) as pdf:
        assert gone(pdf)
    assert b"Jean Dupont, 12 rue" not in output


def updated(data, content):
    """data with an incremental update appended that gives its page new content; the
    old content stays in the file's first revision."""
    with pikepdf.open(io.BytesIO(data)) as pdf:
        number = pdf.pages[0].Contents.objgen[0]
        root = pdf.Root.objgen[0]
        size = int(pdf.trailer.Size)
    previous = int(re.findall(rb"startxref\s+(\d+)", data)[-1])
    at = len(data)
    update = b"%d 0 obj\n<< /Length %d >>\nstream\n%s\nendstream\nendobj\n" % (number, len(content) + 1, content)
    xref = at + len(update)
    update += b"xref\n%d 1\n%010d 00000 n \ntrailer\n<< /Size %d /Root %d 0 R /Prev %d >>\nstartxref\n%d\n%%%%EOF\n" % (
        number, at, size, root, previous, xref)
    return data + update


def test_an_earlier_revision_is_not_carried_into_the_copy():
    first = text_page_pdf(["Bonjour Jean Dupont, ici."])
    prepared = PdfFile(updated(first, b"BT /F1 12 Tf 72 720 Td (Bonjour, ici.) Tj ET"))
    assert [unit.source for unit in prepared.units] == ["Bonjour, ici."]
    assert cleaning.REVISIONS_WARNING in prepared.warnings
    output, _ = redact(prepared)
    assert b"Jean Dupont" not in output and output.count(b"%%EOF") == 1


def test_image_pages_and_fonts_without_a_text_mapping_are_named():
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\xff" * 4, Type=pikepdf.Name.XObject, Subtype=pikepdf.Name.Image, Width=2, Height=2,
                            BitsPerComponent=8, ColorSpace=pikepdf.Name.DeviceGray)
    font = simple_font(pdf)
    symbolic = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type3, FontMatrix=pikepdf.Array([0.001, 0, 0, 0.001, 0, 0]),
        FontBBox=pikepdf.Array([0, 0, 1000, 1000]), CharProcs=pikepdf.Dictionary(), Resources=pikepdf.Dictionary(),
        FirstChar=65, LastChar=66, Widths=pikepdf.Array([500, 500])))
    page(pdf, "q 100 0 0 100 72 600 cm /Im Do Q", {"/F1": font}, xobjects={"/Im": image})
    page(pdf, "q 100 0 0 100 72 600 cm /Im Do Q BT /F1 12 Tf 72 500 Td (Du texte.) Tj ET", {"/F1": font},
         xobjects={"/Im": image})
    page(pdf, "q 100 0 0 100 72 600 cm /Im Do Q", {"/F1": font}, xobjects={"/Im": image})
    page(pdf, "BT /F3 12 Tf 72 500 Td (AB) Tj ET BT /F1 12 Tf 72 400 Td (Lisible.) Tj ET", {"/F3": symbolic, "/F1": font})
    warnings = PdfFile(saved(pdf)).warnings
    assert warnings == sorted([
        IMAGES_WARNING,
        "Pages 1 and 3 are images: any text in them is kept unchanged in the copy: check them before sharing.",
        UNMAPPED_WARNING,
    ])


def test_a_scanned_page_alone_is_named_by_its_number():
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\xff" * 4, Type=pikepdf.Name.XObject, Subtype=pikepdf.Name.Image, Width=2, Height=2,
                            BitsPerComponent=8, ColorSpace=pikepdf.Name.DeviceGray)
    page(pdf, "BT /F1 12 Tf 72 500 Td (Du texte.) Tj ET", {"/F1": simple_font(pdf)})
    page(pdf, "q 100 0 0 100 72 600 cm /Im Do Q", {}, xobjects={"/Im": image})
    assert PdfFile(saved(pdf)).warnings == [
        "Page 2 is an image: any text in it is kept unchanged in the copy: check it before sharing."]


def pageless():
    pdf = pikepdf.new()
    return saved(pdf)


def locked():
    with pikepdf.open(io.BytesIO(lines())) as pdf:
        stream = io.BytesIO()
        pdf.save(stream, encryption=pikepdf.Encryption(user="secret", owner="secret"))
        return stream.getvalue()


def inflating():
    """A page whose content inflates far beyond what a document may decode."""
    pdf = pikepdf.new()
    page(pdf, "", {})
    pdf.pages[0].obj.Contents.write(zlib.compress(b" " * (70 * 2**20), 9), filter=pikepdf.Name.FlateDecode)
    return saved(pdf)


@pytest.mark.parametrize(
    ("data", "problem"),
    [
        (b"Bonjour Jean Dupont", DamagedPdf),
        (b"%PDF-1.7\n1 0 obj << /Type /Catalog >> garbage", DamagedPdf),
        (lines()[:200], DamagedPdf),
        (locked(), ProtectedPdf),
        (pageless(), PdfWithoutPages),
        (inflating(), DocumentTooLarge),
    ],
    ids=["no PDF", "no pages tree", "cut short", "password", "no pages", "inflation"],
)
def test_bad_input_is_refused_with_its_reason_and_nothing_is_written(tmp_path, data, problem):
    original = tmp_path / "in.pdf"
    original.write_bytes(data)
    with pytest.raises(problem):
        prepare(str(original))
    assert original.read_bytes() == data
    assert [path.name for path in tmp_path.iterdir()] == ["in.pdf"]


def test_a_pdf_with_nothing_to_show_is_empty(tmp_path):
    pdf = pikepdf.new()
    page(pdf, "", {})
    (tmp_path / "blank.pdf").write_bytes(saved(pdf))
    with pytest.raises(EmptyDocument):
        prepare(str(tmp_path / "blank.pdf"))


@needs_poppler
def test_a_pdf_that_restricts_editing_is_redacted_and_keeps_its_restrictions(tmp_path):
    with pikepdf.open(io.BytesIO(lines())) as pdf:
        stream = io.BytesIO()
        pdf.save(stream, encryption=pikepdf.Encryption(user="", owner="owner-secret",
                                                       allow=pikepdf.Permissions(modify_other=False)))
    original, copy, _ = redacted(tmp_path, stream.getvalue(), PERSON=list(PEOPLE))
    assert "Jean Dupont" not in text_of(copy)
    with pikepdf.open(copy) as pdf:
        assert pdf.is_encrypted and not pdf.allow.modify_other


def three_pages():
    pdf = pikepdf.new()
    font = simple_font(pdf)
    for number in range(3):
        page(pdf, f"BT /F1 12 Tf 72 700 Td (Page {number} de Jean Dupont.) Tj ET", {"/F1": font})
    return saved(pdf)


@pytest.mark.parametrize(
    ("limit", "value"),
    [("MAX_FILE_BYTES", 1000), ("MAX_PAGES", 2), ("MAX_DECODED_BYTES", 100), ("MAX_CHARACTERS", 40)],
)
def test_a_pdf_beyond_a_limit_is_refused_as_too_large(tmp_path, monkeypatch, limit, value):
    monkeypatch.setattr(document, limit, value)
    (tmp_path / "pages.pdf").write_bytes(three_pages())
    with pytest.raises(DocumentTooLarge):
        prepare(str(tmp_path / "pages.pdf"))
