"""Every place where Word shows text outside the running text of the body, in one package:
each is found through the package's content types and relationships, scanned, and
redacted in the copy; what cannot be scanned is named in a warning."""

import io
import zipfile

import docx
import pytest

from zara_deroru.formats.docx.document import EMBEDDED_WARNING, DocxFile

from docx_builder import archive, paragraph, part, run
from text_helpers import redact

WML = "application/vnd.openxmlformats-officedocument.wordprocessingml."
DML = "application/vnd.openxmlformats-officedocument.drawingml."
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
A = 'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"'
WORKBOOK = "word/embeddings/Microsoft_Excel_Worksheet.xlsx"


def _types(overrides):
    entries = "".join(f'<Override PartName="/{name}" ContentType="{kind}"/>' for name, kind in overrides)
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        f'<Default Extension="xlsx" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"/>'
        f"{entries}</Types>"
    )


def _relationships(targets):
    entries = "".join(f'<Relationship Id="rId{i}" Type="{kind}" Target="{target}"/>'
                      for i, (kind, target) in enumerate(targets, 1))
    return f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{entries}</Relationships>'


BODY = (
    paragraph(run("Body text"))
    + paragraph(
        '<w:bookmarkStart w:id="0" w:name="John_Smith"/>'
        '<w:r><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">'
        '<wp:docPr id="1" name="Picture 1" descr="Photo of John Smith" title="John Smith"/>'
        f'<a:graphic {A}><a:graphicData><pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">'
        '<pic:nvPicPr><pic:cNvPr id="2" name="p.png" descr="Portrait of John Smith"/></pic:nvPicPr>'
        "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>"
        '<w:bookmarkEnd w:id="0"/>'
    )
    + '<w:sdt><w:sdtPr><w:alias w:val="Client John Smith"/><w:tag w:val="John Smith"/>'
    '<w:dataBinding w:xpath="/data/client" w:storeItemID="{1}"/></w:sdtPr>'
    f"<w:sdtContent>{paragraph(run('Bound'))}</w:sdtContent></w:sdt>"
)


def every_place():
    """The package, and for each part the texts of its units that name John Smith."""
    parts = [
        ("[Content_Types].xml", _types([
            ("word/document.xml", WML + "document.main+xml"), ("word/header.xml", WML + "header+xml"),
            ("word/Comments.xml", WML + "comments+xml"), ("word/glossary/document.xml", WML + "document.glossary+xml"),
            ("word/settings.xml", WML + "settings+xml"), ("word/charts/chart1.xml", DML + "chart+xml"),
            ("word/diagrams/data1.xml", DML + "diagramData+xml"),
            ("word/diagrams/drawing1.xml", "application/vnd.ms-office.drawingml.diagramDrawing+xml"),
        ])),
        ("_rels/.rels", _relationships([
            (REL + "officeDocument", "word/document.xml"),
            ("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml"),
        ])),
        ("word/document.xml", part(BODY)),
        ("word/_rels/document.xml.rels", _relationships([
            (REL + "header", "header.xml"), (REL + "comments", "Comments.xml"),
            (REL + "glossaryDocument", "glossary/document.xml"), (REL + "settings", "settings.xml"),
            (REL + "chart", "charts/chart1.xml"), (REL + "diagramData", "diagrams/data1.xml"),
            ("http://schemas.microsoft.com/office/2007/relationships/diagramDrawing", "diagrams/drawing1.xml"),
            (REL + "customXml", "../customXml/item1.xml"),
        ])),
        ("word/header.xml", part(paragraph(run("Header of John Smith")), root="w:hdr")),
        ("word/Comments.xml", part('<w:comment w:id="0">' + paragraph(run("Ask John Smith")) + "</w:comment>",
                                   root="w:comments")),
        ("word/glossary/document.xml", part(
            f"<w:docParts><w:docPart><w:docPartBody>{paragraph(run('Signed, John Smith'))}</w:docPartBody></w:docPart>"
            "</w:docParts>", root="w:glossaryDocument")),
        ("word/settings.xml", part('<w:docVars><w:docVar w:name="client" w:val="John Smith"/></w:docVars>',
                                   root="w:settings")),
        ("customXml/item1.xml", "<data><client>John Smith</client><id>42</id></data>"),
        ("word/charts/chart1.xml",
         f'<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" {A}><c:chart>'
         "<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales of </a:t></a:r><a:r><a:t>John Smith</a:t></a:r></a:p>"
         "</c:rich></c:tx></c:title><c:plotArea><c:barChart><c:ser><c:tx><c:strRef><c:strCache><c:pt idx=\"0\">"
         "<c:v>John Smith</c:v></c:pt></c:strCache></c:strRef></c:tx></c:ser></c:barChart></c:plotArea>"
         "</c:chart></c:chartSpace>"),
        ("word/charts/_rels/chart1.xml.rels", _relationships([(REL + "package", "../embeddings/Microsoft_Excel_Worksheet.xlsx")])),
        (WORKBOOK, b"PK workbook naming John Smith"),
        ("word/diagrams/data1.xml",
         f'<dgm:dataModel xmlns:dgm="http://schemas.openxmlformats.org/drawingml/2006/diagram" {A}><dgm:ptLst>'
         "<dgm:pt modelId=\"1\"><dgm:t><a:p><a:r><a:t>John Smith, manager</a:t></a:r></a:p></dgm:t></dgm:pt>"
         "</dgm:ptLst></dgm:dataModel>"),
        ("word/diagrams/drawing1.xml",
         f'<dsp:drawing xmlns:dsp="http://schemas.microsoft.com/office/drawing/2008/diagram" {A}><dsp:spTree><dsp:sp>'
         "<dsp:txBody><a:p><a:r><a:t>John Smith, manager</a:t></a:r></a:p></dsp:txBody></dsp:sp></dsp:spTree>"
         "</dsp:drawing>"),
        ("docProps/core.xml",
         '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
         'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/">'
         "<cp:contentStatus>Draft for John Smith</cp:contentStatus><dc:identifier>John Smith 2024</dc:identifier>"
         "<cp:version>John Smith</cp:version><cp:revision>3</cp:revision></cp:coreProperties>"),
    ]
    named = {
        "word/document.xml": ["John_Smith", "Photo of John Smith", "John Smith", "Portrait of John Smith",
                              "Client John Smith", "John Smith"],
        "word/header.xml": ["Header of John Smith"],
        "word/Comments.xml": ["Ask John Smith"],
        "word/glossary/document.xml": ["Signed, John Smith"],
        "word/settings.xml": ["John Smith"],
        "customXml/item1.xml": ["John Smith"],
        "word/charts/chart1.xml": ["Sales of John Smith", "John Smith"],
        "word/diagrams/data1.xml": ["John Smith, manager"],
        "word/diagrams/drawing1.xml": ["John Smith, manager"],
        "docProps/core.xml": ["Draft for John Smith", "John Smith 2024", "John Smith"],
    }
    return archive(parts), named


def test_every_place_that_word_shows_is_scanned():
    data, named = every_place()
    prepared = DocxFile(data)
    found = {}
    for (name, _), unit in zip(prepared.passages, prepared.units):
        if "John" in unit.text:
            found.setdefault(name, []).append(unit.text)
    assert {name: sorted(texts) for name, texts in found.items()} == {
        name: sorted(texts) for name, texts in named.items()
    }


def test_the_copy_names_no_one_outside_what_cannot_be_scanned_and_says_which_part_that_is():
    data, _ = every_place()
    prepared = DocxFile(data)
    assert EMBEDDED_WARNING.format(name=WORKBOOK) in prepared.warnings
    output, counts = redact(prepared, PERSON=["John Smith", "John_Smith"])
    copy = zipfile.ZipFile(io.BytesIO(output))
    assert [name for name in copy.namelist() if b"John" in copy.read(name)] == [WORKBOOK]
    assert b"<cp:revision>3</cp:revision>" in copy.read("docProps/core.xml")
    assert b"<id>42</id>" in copy.read("customXml/item1.xml")
    docx.Document(io.BytesIO(output))


@pytest.mark.parametrize(
    ("name", "kept"),
    [
        # Dates and the revision count keep the form Word requires of them.
        ("dcterms:created", "2024-01-01T00:00:00Z"),
        ("dcterms:modified", "2024-01-01T00:00:00Z"),
        ("cp:lastPrinted", "2024-01-01T00:00:00Z"),
        ("cp:revision", "12"),
    ],
)
def test_typed_core_properties_are_not_scanned(name, kept):
    core = (
        "docProps/core.xml",
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/">'
        f"<{name}>{kept}</{name}></cp:coreProperties>",
    )
    data, _ = every_place()
    entries = [(info.filename, zipfile.ZipFile(io.BytesIO(data)).read(info)) for info in zipfile.ZipFile(io.BytesIO(data)).infolist()]
    prepared = DocxFile(archive([core if entry[0] == "docProps/core.xml" else entry for entry in entries]))
    assert not any(name == "docProps/core.xml" for name, _ in prepared.passages)
