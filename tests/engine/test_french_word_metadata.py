"""A French reference letter as people share it, on the real French pipeline: nothing
personal is left in its comments, notes, tracked changes, properties or links. Skipped
where the test environment holds the stand-in."""

import io
import zipfile

import docx

from zara_deroru.processing import process_file

from docx_builder import app_properties, comments, core_properties, package, paragraph, people, run
from test_docx_format import link_rels

DELETED = '<w:del w:id="1" w:author="Margaret O\'Brien" w:initials="MO"><w:r><w:delText>{}</w:delText></w:r></w:del>'
FOOTNOTES = (
    "word/footnotes.xml",
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
    '<w:footnote w:id="1"><w:p><w:r><w:t>Entretien mené par Sophie Marchand à Lyon.</w:t></w:r></w:p>'
    "</w:footnote></w:footnotes>",
)
PERSONAL = ("Margaret", "O'Brien", "MO", "Daniel", "Kowalski", "Sarah", "Patel", "Sophie", "Marchand", "Lyon",
            "Nadia", "Bertin", "daniel.kowalski", "06 12 34 56 78", "0612345678", "Atelier Durand")


def test_nothing_personal_is_left_outside_the_body(tmp_path, french):
    source = tmp_path / "Lettre_Daniel_Kowalski.docx"
    source.write_bytes(package(
        paragraph(run("Madame, Monsieur,"))
        + paragraph(run("Je recommande vivement Daniel Kowalski, qui a travaillé avec nous pendant trois ans. "),
                    DELETED.format("Il a été suivi par Nadia Bertin lors de sa période d'essai."))
        + paragraph(run("Margaret O'Brien")),
        after=[
            comments(paragraph(run("Vérifier avec Sarah Patel avant l'audience disciplinaire."))),
            FOOTNOTES,
            core_properties(dc_title="Lettre de référence pour Daniel Kowalski", dc_creator="Margaret O'Brien",
                            cp_lastModifiedBy="Margaret O'Brien", cp_keywords="Kowalski, référence"),
            app_properties("<Company>Atelier Durand</Company>"),
            people(("Margaret O'Brien", "margaret.obrien@example.com")),
            link_rels("mailto:daniel.kowalski@example.com", "tel:06%2012%2034%2056%2078"),
        ],
    ))

    result = process_file(str(source), french, output=str(tmp_path / "out.docx"))

    with zipfile.ZipFile(tmp_path / "out.docx") as archive:
        written = b"".join(archive.read(info) for info in archive.infolist()).decode()
        core = archive.read("docProps/core.xml").decode()
    left = [value for value in PERSONAL if value in written]
    assert left == []
    assert result.warnings == []
    # The body stays readable, and the author, wherever she appears, is one person.
    document = docx.Document(io.BytesIO((tmp_path / "out.docx").read_bytes()))
    author = document.paragraphs[2].text
    assert f"<dc:creator>{author}</dc:creator>" in core and f"<cp:lastModifiedBy>{author}</cp:lastModifiedBy>" in core
    assert "trois ans" in document.paragraphs[1].text
