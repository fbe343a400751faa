import http.server
import io
import os
import threading
import zipfile
import zlib

import docx
import pytest
from lxml import etree

from zara_deroru.formats.docx.document import (
    ALT_CHUNK_WARNING,
    CUSTOM_PROPERTIES_WARNING,
    FIELDS_WARNING,
    HYPERLINKS_WARNING,
    MEDIA_WARNING,
    THUMBNAIL_DROPPED,
    DocxFile,
)
from zara_deroru.formats.docx import document as docx_format
from zara_deroru.processing import process_file
from zara_deroru.formats.plain_text import DocumentTooLarge

from conftest import BRIDGE, ENGINE_PYTHON, start_with_request
from docx_builder import W_NS, archive, content_types, package, package_rels, paragraph, part, run
from text_helpers import redact

BOLD = "<w:rPr><w:b/></w:rPr>"
TAB = "<w:r><w:tab/></w:r>"
BREAK = "<w:r><w:br/></w:r>"
CARRIAGE_RETURN = "<w:r><w:cr/></w:r>"
TEXT_BOX = (
    "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><wps:txbx><w:txbxContent>"
    "<w:p><w:r><w:t>John Smith</w:t></w:r></w:p>"
    "</w:txbxContent></wps:txbx></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>"
    "<w:p><w:r><w:t>John Smith</w:t></w:r></w:p>"
    "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
)
FIELD = (
    '<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
    "<w:r><w:instrText> MERGEFIELD John </w:instrText></w:r>"
    '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
)
FIELD_END = '<w:r><w:fldChar w:fldCharType="end"/></w:r>'
DELETED = "<w:del w:id=\"1\" w:author=\"a\"><w:r><w:delText>John Smith</w:delText></w:r></w:del>"
TEXT_IN_DELETION = "<w:del w:id=\"2\" w:author=\"a\"><w:r><w:t>John Smith</w:t></w:r></w:del>"


def table(*cells):
    return "<w:tbl><w:tr>" + "".join(f"<w:tc>{cell}</w:tc>" for cell in cells) + "</w:tr></w:tbl>"


def header(body, name="word/header1.xml", prolog=""):
    return (name, part(body, root="w:hdr", prolog=prolog))


def inserted(text):
    return f'<w:ins w:id="3" w:author="a">{run(text)}</w:ins>'


def rels(target_mode):
    return (
        "word/_rels/document.xml.rels",
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        f'relationships/hyperlink" Target="https://example.com/" {target_mode}/></Relationships>',
    )


def link_rels(*targets):
    relationships = "".join(
        f'<Relationship Id="rId{index}" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        f'relationships/hyperlink" Target="{target}" TargetMode="External"/>'
        for index, target in enumerate(targets)
    )
    return (
        "word/_rels/document.xml.rels",
        f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{relationships}</Relationships>',
    )


def sources(data):
    return [unit.source for unit in DocxFile(data).units]


def scanned_texts(data, name="word/document.xml"):
    """Text of every w:t and w:delText of one part, in document order."""
    root = etree.fromstring(zipfile.ZipFile(io.BytesIO(data)).read(name))
    return [element.text or "" for element in root.iter(f"{{{W_NS}}}t", f"{{{W_NS}}}delText")]


@pytest.mark.parametrize(
    ("body", "expected"),
    [
        pytest.param(paragraph(run("Jo", BOLD), run("hn Smith")), ["John Smith"], id="split-runs"),
        pytest.param(
            paragraph(run("a"), TAB, run("b"), BREAK, run("c"), CARRIAGE_RETURN, run("d")),
            ["a\tb\nc\nd"],
            id="tabs-and-breaks",
        ),
        pytest.param(
            '<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>'
            + run("x")
            + "</w:p>",
            ["\tx"],
            id="tab-stop-definitions-count-as-tabs",
        ),
        pytest.param(paragraph(TAB, BREAK) + "<w:p/>", [], id="no-text-element-no-unit"),
        pytest.param(
            paragraph("<w:r><w:t/></w:r>", "<w:r><w:t></w:t></w:r>"), [""], id="empty-text-elements"
        ),
        pytest.param(
            paragraph(run("before "), TEXT_BOX, run("after")),
            ["before after", "John Smith", "John Smith"],
            id="text-box-paragraphs-are-paragraphs",
        ),
        pytest.param(paragraph(TEXT_BOX), ["John Smith", "John Smith"], id="text-box-only"),
        pytest.param(
            paragraph(run("keep "), DELETED, TEXT_IN_DELETION, inserted("new")),
            ["keep new", "John Smith\nJohn Smith"],
            id="deleted-text-apart-one-line-per-deletion",
        ),
        pytest.param(
            paragraph('<w:del w:id="1" w:author="a"><w:r><w:delText>Jo</w:delText></w:r>'
                      "<w:r><w:tab/><w:delText>hn</w:delText></w:r></w:del>"),
            ["Jo\thn"],
            id="deleted-runs-of-one-deletion",
        ),
        pytest.param(
            paragraph(FIELD, run("shown"), FIELD_END, f'<w:fldSimple w:instr="DATE">{run(" today")}</w:fldSimple>'),
            ["shown today"],
            id="fields",
        ),
        pytest.param(
            paragraph(
                '<w:hyperlink r:id="rId9">' + run("link") + "</w:hyperlink>",
                "<w:sdt><w:sdtContent>" + run(" control") + "</w:sdtContent></w:sdt>",
                "<w:smartTag>" + run(" tag") + "</w:smartTag>",
            ),
            ["link control tag"],
            id="inline-containers",
        ),
        pytest.param(
            table(paragraph(run("cell 1")), paragraph(run("cell 2")))
            + "<w:sdt><w:sdtContent>" + paragraph(run("block control")) + "</w:sdtContent></w:sdt>",
            ["cell 1", "cell 2", "block control"],
            id="tables-and-block-controls",
        ),
        pytest.param(
            '<w:altChunk r:id="rId5"/>' + paragraph(run("after chunk")), ["after chunk"], id="alt-chunk"
        ),
    ],
)
def test_one_unit_per_paragraph_with_visible_text(body, expected):
    assert sources(package(body)) == expected


def test_deeply_nested_paragraphs_each_give_their_own_units_in_the_order_they_begin():
    box = "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>{}</w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
    inner = paragraph(run("innermost"), '<w:del w:id="1" w:author="a"><w:r><w:delText>gone</w:delText></w:r></w:del>')
    for level in reversed(range(20)):
        inner = paragraph(run(f"box {level}"), box.format(inner), run(f"after {level}"))
    controls = "<w:sdt><w:sdtContent>" * 100 + run("deep") + "<w:tab/>" + run("control") + "</w:sdtContent></w:sdt>" * 100
    prepared = DocxFile(package(inner + paragraph(controls)))
    assert [unit.text for unit in prepared.units] == [
        *(f"box {level}after {level}" for level in range(20)), "innermost", "gone", "deep\tcontrol",
    ]


def test_tabs_and_breaks_are_seen_but_never_editable():
    (unit,) = DocxFile(package(paragraph(run("a"), TAB, run("b"), BREAK, run("c")))).units
    assert unit.text == "a\tb c"
    assert unit.offsets == [0, None, 2, None, 4]


HEADER_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"


def test_scanned_parts_by_name_type_or_relationship_in_archive_order():
    relationships = (
        "word/_rels/document.xml.rels",
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" '
        'Target="sub/header3.xml"/></Relationships>',
    )
    types = content_types().replace("</Types>", f'<Override PartName="/word/header.xml" ContentType="{HEADER_TYPE}"/></Types>')
    data = archive([
        ("[Content_Types].xml", types), ("_rels/.rels", package_rels()),
        header(paragraph(run("header")), "word/header1.xml"),
        ("word/document.xml", part(paragraph(run("body")))),
        relationships,
        header(paragraph(run("footer")), "word/footer12.xml"),
        # Word finds a part by its content type or a relationship, in any letter case.
        header(paragraph(run("typed")), "word/header.xml"),
        header(paragraph(run("capitalised")), "word/Header2.xml"),
        header(paragraph(run("related")), "word/sub/header3.xml"),
        # Parts that nothing names are no part of the document Word shows.
        header(paragraph(run("moved")), "old/word/header4.xml"),
        header(paragraph(run("renamed")), "word/footer5.xml.bak"),
    ])
    assert sources(data) == ["header", "body", "footer", "typed", "capitalised", "related"]


def test_main_part_under_another_name_is_read_as_the_main_part():
    prepared = DocxFile(package(paragraph(run("John Smith")), main="word/main.xml"))
    assert [unit.text for unit in prepared.units] == ["John Smith"]
    assert not prepared.empty


@pytest.mark.parametrize(
    ("body", "entries", "expected"),
    [
        ("", [], []),
        *[("", [(name, "<x/>")], []) for name in ("word/comments.xml", "word/footnotes.xml", "word/people.xml")],
        *[("", [(name, b"\x89PNG")], [MEDIA_WARNING])
          for name in ("word/media/image1.png", "word/embeddings/oleObject1.bin", "word/media/")],
        ("", [("docProps/thumbnail.jpeg", b"\xff\xd8")], [THUMBNAIL_DROPPED]),
        ("", [("docProps/custom.xml", "<x/>")], [CUSTOM_PROPERTIES_WARNING]),
        ("", [rels('TargetMode="External"')], [HYPERLINKS_WARNING]),
        ("", [rels("TargetMode='External'")], [HYPERLINKS_WARNING]),
        ("", [link_rels("mailto:john@example.com", "tel:+441234567890")], []),
        ("", [("word/document.xml.rel", 'TargetMode="External"')], []),
        (paragraph(TEXT_BOX, DELETED), [], []),
        (paragraph(FIELD, run("x"), FIELD_END), [], [FIELDS_WARNING]),
        (paragraph('<w:del w:id="1" w:author="a"><w:r><w:delInstrText> MERGEFIELD John </w:delInstrText></w:r></w:del>'),
         [], [FIELDS_WARNING]),
        (paragraph('<w:fldSimple w:instr=' + "' HYPERLINK \"mailto:john@example.com\" '>"
                   + run("write") + "</w:fldSimple>"),
         [], [FIELDS_WARNING]),
        (paragraph('<w:fldSimple w:instr=" MERGEFIELD Surname "/>'), [], [FIELDS_WARNING]),
        ('<w:altChunk r:id="rId5"/>', [], [ALT_CHUNK_WARNING]),
        # Comments and notes are read as the body is; a part by another name is not read at all.
        ("", [("word/comments.xml", part(paragraph(FIELD), root="w:comments"))], [FIELDS_WARNING]),
        ("", [header(paragraph(FIELD), "word/glossary/document.xml")], []),
        pytest.param(
            paragraph(TEXT_BOX, FIELD, run("x"), FIELD_END, DELETED) + '<w:altChunk r:id="rId5"/>',
            [
                header(paragraph(TEXT_BOX, DELETED)),
                ("word/comments.xml", "<x/>"),
                ("word/media/image1.png", b"\x89PNG"),
                rels('TargetMode="External"'),
                ("docProps/custom.xml", "<x/>"),
            ],
            sorted([CUSTOM_PROPERTIES_WARNING, ALT_CHUNK_WARNING, MEDIA_WARNING, FIELDS_WARNING, HYPERLINKS_WARNING]),
            id="everything-once-in-sorted-order",
        ),
    ],
)
def test_warnings(body, entries, expected):
    assert DocxFile(package(body, after=entries)).warnings == expected


@pytest.mark.parametrize(
    ("body", "values", "expected"),
    [
        pytest.param(
            paragraph(run("Jo", BOLD), run("hn Smith")), {"PERSON": ["John Smith"]}, ["[PERSON_1]", ""],
            id="placeholder-in-run-of-first-character",
        ),
        pytest.param(
            paragraph(run("Anna Maria")), {"PERSON": ["Anna"]}, ["[PERSON_1] Maria"], id="start-of-run"
        ),
        pytest.param(
            paragraph(run("Hi Anna Me"), run("ier today")), {"PERSON": ["Anna Meier"]},
            ["Hi [PERSON_1]", " today"], id="across-runs",
        ),
        pytest.param(
            paragraph(run("John"), TAB, run("Smith")), {"PERSON": ["John\tSmith"]}, ["[PERSON_1]", "[PERSON_1]"],
            id="tab-between-names",
        ),
        pytest.param(
            paragraph(run("John"), BREAK, run("Smith")), {"PERSON": ["John Smith"]}, ["[PERSON_1]", "[PERSON_1]"],
            id="break-between-names",
        ),
        pytest.param(
            paragraph(run("John Smith "), TEXT_BOX), {"PERSON": ["John Smith"]},
            ["[PERSON_1] ", "[PERSON_1]", "[PERSON_1]"], id="text-box-both-versions",
        ),
        pytest.param(
            paragraph(DELETED, inserted("John Smith")),
            {"PERSON": ["John Smith"]},
            ["[PERSON_1]", "[PERSON_1]"],
            id="insertion-and-deletion",
        ),
        pytest.param(
            table(paragraph(run("Call John Smith")), paragraph(run("John Smith"))),
            {"PERSON": ["John Smith"]},
            ["Call [PERSON_1]", "[PERSON_1]"],
            id="table-cells",
        ),
    ],
)
def test_write_edits_text_elements_in_place(body, values, expected):
    output, _ = redact(DocxFile(package(body)), **values)
    assert scanned_texts(output) == expected


def test_tab_and_run_formatting_survive():
    prepared = DocxFile(package(paragraph(run("Jo", BOLD), run("hn"), TAB, run("Smith"))))
    output, _ = redact(prepared, PERSON=["John\tSmith"])
    body = etree.fromstring(zipfile.ZipFile(io.BytesIO(output)).read("word/document.xml"))
    runs = body.findall(f".//{{{W_NS}}}r")
    assert [etree.QName(child).localname for r in runs for child in r] == ["rPr", "t", "t", "tab", "t"]
    assert runs[0].find(f"{{{W_NS}}}rPr/{{{W_NS}}}b") is not None
    assert runs[0].findtext(f"{{{W_NS}}}t") == "[PERSON_1]"


def test_spaces_at_the_edges_are_preserved():
    body = paragraph(
        run("Hi Anna"),
        run(" Meier x"),
        '<w:r><w:t xml:space="preserve">John Smith</w:t></w:r>',
        run("inner space"),
        run("then John Smith "),
    )
    output, _ = redact(DocxFile(package(body)), PERSON=["Anna Meier", "John Smith"])
    root = etree.fromstring(zipfile.ZipFile(io.BytesIO(output)).read("word/document.xml"))
    preserve = "{http://www.w3.org/XML/1998/namespace}space"
    assert [(t.text, t.get(preserve)) for t in root.iter(f"{{{W_NS}}}t")] == [
        ("Hi [PERSON_1]", None),
        (" x", "preserve"),
        ("[PERSON_2]", "preserve"),  # an existing attribute is never removed
        ("inner space", None),
        ("then [PERSON_2] ", "preserve"),
    ]
    # Word shows the space only with the attribute; python-docx reads it the same way.
    (read_back,) = docx.Document(io.BytesIO(output)).paragraphs
    assert read_back.text == "Hi [PERSON_1] x[PERSON_2]inner spacethen [PERSON_2] "


@pytest.mark.parametrize(
    ("header_first", "expected_header", "expected_body"),
    [
        (True, ["[PERSON_1]"], ["[PERSON_2] and [PERSON_1]"]),
        (False, ["[PERSON_2]"], ["[PERSON_1] and [PERSON_2]"]),
    ],
)
def test_headers_share_numbering_in_archive_order(header_first, expected_header, expected_body):
    entry = [header(paragraph(run("Anna Meier")))]
    data = package(
        paragraph(run("John Smith and Anna Meier")),
        before=entry if header_first else (),
        after=() if header_first else entry,
    )
    output, counts = redact(DocxFile(data), PERSON=["John Smith", "Anna Meier"])
    assert scanned_texts(output, "word/header1.xml") == expected_header
    assert scanned_texts(output) == expected_body
    assert counts == {"PERSON": 3}


def record(name, date_time, compress_type, comment=b"", extra=b"", external_attr=0o644 << 16):
    info = zipfile.ZipInfo(name, date_time)
    info.compress_type = compress_type
    info.comment = comment
    info.extra = extra
    info.external_attr = external_attr
    return info


STORED, DEFLATED = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
FOLDER = 0o40755 << 16 | 0x10  # Unix mode and the MS-DOS folder flag
# An "extended timestamp" block, as zip tools write it: id 0x5455, flags, modification time.
TIMESTAMP_EXTRA = b"\x55\x54\x05\x00\x01\x00\x00\x5e\x65"


def unusual_package():
    return archive(
        [
            (record("[Content_Types].xml", (2001, 2, 3, 4, 5, 6), STORED, b"types"), content_types()),
            # Word leaves the attributes of its entries at 0.
            (record("word/settings.xml", (2001, 2, 3, 4, 5, 8), DEFLATED, external_attr=0), "<s/>"),
            (record("_rels/", (1999, 12, 31, 23, 59, 58), STORED, external_attr=FOLDER), b""),
            (record("_rels/.rels", (2010, 1, 1, 0, 0, 0), DEFLATED, extra=TIMESTAMP_EXTRA), package_rels()),
            (
                record("word/document.xml", (2024, 3, 12, 8, 30, 0), DEFLATED, b"main"),
                part(paragraph(run("John Smith")), prolog="<!-- before the root --><?tool keep?>"),
            ),
            (record("word/media/image1.png", (2020, 6, 7, 8, 9, 10), STORED), bytes(range(256)) * 4),
            (record("docProps/core.xml", (2022, 1, 1, 1, 1, 2), zipfile.ZIP_BZIP2), "<core>John Smith</core>"),
        ],
        comment=b"archive comment",
    )


RECORD_FIELDS = (
    "filename", "date_time", "compress_type", "comment", "extra", "external_attr", "internal_attr", "create_system"
)


def test_write_keeps_every_entry_and_record():
    data = unusual_package()
    output, _ = redact(DocxFile(data), PERSON=["John Smith"])
    before, after = zipfile.ZipFile(io.BytesIO(data)), zipfile.ZipFile(io.BytesIO(output))
    assert after.testzip() is None
    assert after.comment == b"archive comment"
    assert [[getattr(info, field) for field in RECORD_FIELDS] for info in after.infolist()] == [
        [getattr(info, field) for field in RECORD_FIELDS] for info in before.infolist()
    ]
    for info in before.infolist():
        if info.filename != "word/document.xml":
            assert after.read(info.filename) == before.read(info), info.filename
    main = after.read("word/document.xml")
    assert main.startswith(b"<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<w:document ")
    assert b"before the root" not in main and b"tool" not in main
    assert scanned_texts(output) == ["[PERSON_1]"]


THUMBNAIL_RELATIONSHIP = (
    '<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail" '
    'Target="{target}"/>'
)


@pytest.mark.parametrize(
    ("target", "named"),
    [
        ("docProps/thumbnail.jpeg", "docProps/thumbnail.jpeg"),
        # Found through the relationship, whatever its name, and by its usual name without one.
        ("/media/first-page.png", "media/first-page.png"),
        (None, "docProps/thumbnail.wmf"),
    ],
)
def test_the_thumbnail_is_left_out_of_the_copy_with_its_relationship_and_type(target, named):
    relationships = package_rels()
    if target is not None:
        relationships = relationships.replace(
            "</Relationships>", THUMBNAIL_RELATIONSHIP.format(target=target) + "</Relationships>"
        )
    types = content_types().replace("</Types>", f'<Override PartName="/{named}" ContentType="image/jpeg"/></Types>')
    data = archive([
        ("[Content_Types].xml", types), ("_rels/.rels", relationships),
        ("word/document.xml", part(paragraph(run("John Smith")))), (named, b"\xff\xd8 a picture of John Smith"),
        ("word/media/image1.png", b"\x89PNG"),
    ])
    prepared = DocxFile(data)
    assert THUMBNAIL_DROPPED in prepared.warnings
    output, _ = redact(prepared, PERSON=["John Smith"])
    written = zipfile.ZipFile(io.BytesIO(output))
    assert written.namelist() == ["[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/media/image1.png"]
    assert b"thumbnail" not in written.read("_rels/.rels") and b"officeDocument" in written.read("_rels/.rels")
    assert named.encode() not in written.read("[Content_Types].xml")
    # The copy is a Word document that mentions its thumbnail nowhere.
    assert THUMBNAIL_DROPPED not in DocxFile(output).warnings
    docx.Document(io.BytesIO(output))


def test_second_write_gives_the_same_package():
    for data in (unusual_package(), package(paragraph(run("Jo", BOLD), run("hn Smith and Anna Maria")))):
        prepared = DocxFile(data)
        first, _ = redact(prepared, PERSON=["John Smith", "Anna"])
        second, _ = redact(prepared, PERSON=["John Smith", "Anna"])
        assert first == second


def test_edits_for_another_number_of_paragraphs_write_nothing():
    prepared = DocxFile(package(paragraph(run("a")) + paragraph(run("b"))))
    stream = io.BytesIO()
    with pytest.raises(ValueError):
        prepared.write([{}], stream)
    assert stream.getvalue() == b""


def test_document_written_by_python_docx_round_trips():
    document = docx.Document()
    document.sections[0].header.paragraphs[0].text = "Anna Meier"
    document.add_paragraph("John Smith lives in Vienna.").runs[0].bold = True
    cells = document.add_table(rows=1, cols=2).rows[0].cells
    cells[0].text, cells[1].text = "Anna Meier", "London"
    source = io.BytesIO()
    document.save(source)

    output, counts = redact(
        DocxFile(source.getvalue()), PERSON=["John Smith", "Anna Meier"], LOCATION=["Vienna", "London"]
    )

    assert counts == {"PERSON": 3, "LOCATION": 2}
    result = docx.Document(io.BytesIO(output))
    # python-docx stores the header after the main part, so the body is numbered first.
    assert result.sections[0].header.paragraphs[0].text == "[PERSON_2]"
    (redacted,) = [p for p in result.paragraphs if p.text == "[PERSON_1] lives in [LOCATION_1]."]
    assert redacted.runs[0].bold
    assert [cell.text for cell in result.tables[0].rows[0].cells] == ["[PERSON_2]", "[LOCATION_2]"]


def corrupt(data, name, offset_in_content=0):
    """Flips one byte of an entry's stored data."""
    info = zipfile.ZipFile(io.BytesIO(data)).getinfo(name)
    header_length = 30 + len(info.filename.encode()) + len(info.extra)
    position = info.header_offset + header_length + offset_in_content
    return data[:position] + bytes([data[position] ^ 0xFF]) + data[position + 1 :]


def stored(name, content):
    return (record(name, (2024, 1, 1, 0, 0, 0), zipfile.ZIP_STORED), content)


def deflated(name, content):
    return (record(name, (2024, 1, 1, 0, 0, 0), zipfile.ZIP_DEFLATED), content)


ENTITY_PROLOG = '<!DOCTYPE w:document [<!ENTITY name "John Smith">]>'


@pytest.mark.parametrize(
    ("data", "error"),
    [
        pytest.param(b"", zipfile.BadZipFile, id="empty"),
        pytest.param(b"not a zip archive", zipfile.BadZipFile, id="not-a-zip"),
        pytest.param(package(paragraph(run("x")))[:-30], zipfile.BadZipFile, id="truncated"),
        pytest.param(
            corrupt(package(after=[stored("word/media/a.bin", b"abcdef")]), "word/media/a.bin"),
            zipfile.BadZipFile,
            id="crc",
        ),
        pytest.param(
            corrupt(package(after=[deflated("word/media/a.txt", "Anna " * 50)]), "word/media/a.txt"),
            zlib.error,
            id="damaged-entry",
        ),
        pytest.param(
            archive([("[Content_Types].xml", content_types()), ("_rels/.rels", package_rels()),
                     ("word/document.xml", part(paragraph(run("x")))[:-12])]),
            etree.XMLSyntaxError,
            id="main-part-not-well-formed",
        ),
        pytest.param(
            package(after=[("word/footer1.xml", part("<w:p>", root="w:ftr"))]),
            etree.XMLSyntaxError,
            id="footer-not-well-formed",
        ),
        pytest.param(
            archive([("[Content_Types].xml", content_types(main_type="application/xml")),
                     ("_rels/.rels", package_rels()), ("word/document.xml", part(""))]),
            ValueError,
            id="not-a-word-document",
        ),
        pytest.param(archive([("word/document.xml", part(""))]), KeyError, id="no-package-structure"),
        pytest.param(
            package(after=[header(paragraph(run("&name;")), prolog=ENTITY_PROLOG)]),
            ValueError,
            id="header-declares-entities",
        ),
        pytest.param(
            archive([("[Content_Types].xml", content_types()), ("_rels/.rels", package_rels()),
                     ("word/document.xml", part(paragraph(run("x")), prolog=ENTITY_PROLOG))]),
            ValueError,
            id="declared-entity-unused",
        ),
        pytest.param(
            # Not standalone, so the parser keeps the reference instead of failing on it.
            package(after=[(
                "word/header1.xml",
                '<?xml version="1.0"?><!DOCTYPE w:hdr SYSTEM "x.dtd">'
                f'<w:hdr xmlns:w="{W_NS}">{paragraph(run("a&undeclared;b"))}</w:hdr>',
            )]),
            ValueError,
            id="reference-to-undeclared-entity",
        ),
        # Text after a comment or processing instruction is no part of the element's text.
        pytest.param(
            package(paragraph("<w:r><w:t>Jo<!-- x -->hn Smith</w:t></w:r>")),
            ValueError,
            id="comment-inside-text-element",
        ),
        pytest.param(
            package(after=[header(paragraph("<w:r><w:t>Jo<?x y?>hn Smith</w:t></w:r>"))]),
            ValueError,
            id="processing-instruction-inside-text-element",
        ),
        # Entry names that would leave the package once unpacked: the copy must not carry them on.
        *[
            pytest.param(package(after=[(name, b"x")]), ValueError, id=f"entry-{label}")
            for label, name in [
                ("parent", "../evil.xml"), ("nested-parent", "word/../../evil.xml"),
                ("backslash-parent", "word\\..\\..\\evil.xml"), ("absolute", "/etc/evil.xml"),
                ("drive", "C:/evil.xml"),
            ]
        ],
        pytest.param(
            package(after=[("word/media/aXb.png", b"x")]).replace(b"word/media/aXb.png", b"word/media/a\0b.png"),
            ValueError,
            id="entry-nul",
        ),
    ],
)
def test_refuses_what_is_not_a_sound_word_package(data, error):
    with pytest.raises(error):
        DocxFile(data)


# zipfile warns whenever it writes a name twice.
@pytest.mark.filterwarnings("ignore:Duplicate name")
def test_a_document_part_twice_is_refused_other_entries_twice_are_kept():
    twice = package(paragraph(run("one")), after=[("word/document.xml", part(paragraph(run("two"))))])
    media = package(after=[("word/media/a.bin", b"first"), ("word/media/a.bin", b"second")])
    with pytest.raises(ValueError):
        DocxFile(twice)
    output, _ = redact(DocxFile(media))
    written = zipfile.ZipFile(io.BytesIO(output))
    assert [written.read(info) for info in written.infolist()[-2:]] == [b"first", b"second"]


@pytest.fixture
def requests_seen():
    """A local HTTP server that records every path asked for."""
    seen = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            seen.append(self.path)
            self.send_response(200)
            self.end_headers()
            self.wfile.write(b'<!ENTITY name "fetched">')

        def log_message(self, *args):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{server.server_address[1]}", seen
    server.shutdown()
    thread.join()
    server.server_close()


def test_document_type_declarations_fetch_nothing(requests_seen):
    origin, seen = requests_seen
    allowed = package(
        after=[header(paragraph(run("Anna Meier")), prolog=f'<!DOCTYPE w:hdr SYSTEM "{origin}/h.dtd">')]
    )
    refused = [
        f'<!DOCTYPE w:hdr [<!ENTITY name SYSTEM "{origin}/entity">]>',
        f'<!DOCTYPE w:hdr [<!ENTITY % remote SYSTEM "{origin}/parameter"> %remote;]>',
    ]

    prepared = DocxFile(allowed)
    output, _ = redact(prepared, PERSON=["Anna Meier"])
    for prolog in refused:
        with pytest.raises((ValueError, etree.XMLSyntaxError)):
            DocxFile(package(after=[header(paragraph(run("&name;")), prolog=prolog)]))

    assert seen == []
    assert scanned_texts(output, "word/header1.xml") == ["[PERSON_1]"]
    assert b"DOCTYPE" not in zipfile.ZipFile(io.BytesIO(output)).read("word/header1.xml")


def test_process_file_redacts_a_word_document_end_to_end(tmp_path, detector):
    source = tmp_path / "report.docx"
    source.write_bytes(
        package(
            paragraph(run("Jo", BOLD), run("hn Smith met Anna Meier in Vienna on 12 March 2024."))
            + table(paragraph(run("Write to anna@example.com")))
            + paragraph(TEXT_BOX),
            before=[header(paragraph(run("Anna Meier")))],
        )
    )

    result = process_file(str(source), detector, output=str(tmp_path / "out.docx"))

    assert result.counts == {"PERSON": 5, "LOCATION": 1, "DATE": 1, "EMAIL": 1}
    assert result.warnings == []
    output = (tmp_path / "out.docx").read_bytes()
    assert scanned_texts(output, "word/header1.xml") == ["[PERSON_1]"]
    assert scanned_texts(output) == [
        "[PERSON_2]",
        " met [PERSON_1] in [LOCATION_1] on [DATE_1].",
        "Write to [EMAIL_1]",
        "[PERSON_2]",
        "[PERSON_2]",
    ]
    assert [p.text for p in docx.Document(io.BytesIO(output)).paragraphs][0] == (
        "[PERSON_2] met [PERSON_1] in [LOCATION_1] on [DATE_1]."
    )


def forge_declared_size(data, name, size):
    """The package with the record of one entry declaring size bytes and the checksum of
    its first size bytes: what zipfile checks, and all it checks, when it stops there."""
    source = zipfile.ZipFile(io.BytesIO(data))
    content = source.read(name)
    info = source.getinfo(name)
    forged = bytearray(data)
    crc, declared = zlib.crc32(content[:size]).to_bytes(4, "little"), size.to_bytes(4, "little")
    local = info.header_offset
    forged[local + 14 : local + 18], forged[local + 22 : local + 26] = crc, declared
    central = data.index(b"PK\x01\x02")
    while data[central + 46 : central + 46 + len(name)] != name.encode():
        central = data.index(b"PK\x01\x02", central + 4)
    forged[central + 16 : central + 20], forged[central + 24 : central + 28] = crc, declared
    return bytes(forged)


def test_an_entry_longer_than_its_record_is_refused_before_anything_else_reads_it():
    data = package(paragraph(run("x")), after=[("word/media/image1.png", b"\0" * 2**20)])
    forged = forge_declared_size(data, "word/media/image1.png", 10)
    # A reader that stops at the declared size finds nothing wrong, having decompressed it all.
    assert zipfile.ZipFile(io.BytesIO(forged)).read("word/media/image1.png") == b"\0" * 10
    with pytest.raises(zipfile.BadZipFile):
        DocxFile(forged)


def texts(count, length=1):
    return "".join(paragraph(run("x" * length)) for _ in range(count))


@pytest.mark.parametrize(
    ("limit", "value", "within", "beyond"),
    [
        # The package and its document parts, by the sizes their records declare.
        ("MAX_PACKAGE_BYTES", 6000, package(after=[("word/media/a.bin", b"\0" * 4000)]),
         package(after=[("word/media/a.bin", b"\0" * 5000)])),
        ("MAX_SCANNED_BYTES", 1200, package(texts(10)),
         package(texts(10), after=[header(texts(10))])),
        # Text elements and characters are counted across all parts.
        ("MAX_TEXT_ELEMENTS", 4, package(texts(2), after=[header(texts(2))]),
         package(texts(2), after=[header(texts(3))])),
        ("MAX_CHARACTERS", 10, package(texts(1, 5), after=[header(texts(1, 5))]),
         package(texts(1, 5), after=[header(texts(1, 6))])),
    ],
)
def test_documents_beyond_the_limits_are_refused(monkeypatch, limit, value, within, beyond):
    monkeypatch.setattr(docx_format, limit, value)
    assert DocxFile(within).units is not None
    with pytest.raises(DocumentTooLarge):
        DocxFile(beyond)


def test_a_gigantic_text_node_is_refused_without_the_memory_it_would_take(tmp_path):
    """A package of a megabyte whose main part unpacks to 300 MiB of one text node."""
    path = tmp_path / "bomb.docx"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as output:
        for name, content in (("[Content_Types].xml", content_types()), ("_rels/.rels", package_rels())):
            output.writestr(name, content)
        opening, closing = part(paragraph(run("@"))).encode().split(b"@")
        with output.open("word/document.xml", "w", force_zip64=True) as stream:
            stream.write(opening)
            for _ in range(300):
                stream.write(b"x" * 2**20)
            stream.write(closing)
    # A process keeps the peak of the one it was forked from across exec, and this one may
    # hold a real pipeline by now: a small launcher forks the engine and reports its peak.
    launcher = [ENGINE_PYTHON, "-I", "-c", PEAK_LAUNCHER, ENGINE_PYTHON, "-I", BRIDGE]
    engine = start_with_request(launcher, path, "en", tmp_path / "out.docx")
    response, peak = engine.stdout.read().splitlines(keepends=True)
    assert (response, engine.wait()) == (TOO_LARGE, 0)
    # The language pipeline alone takes some 200 MB; the text node would take over 600 more.
    assert int(peak) < 400 * 1024


PEAK_LAUNCHER = """
import os, sys
pid = os.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
print(usage.ru_maxrss, flush=True)
sys.exit(os.waitstatus_to_exitcode(status))
"""


TOO_LARGE = b'{"error": "This document is too large to redact. Split it into smaller documents and try again."}\n'
