"""Word packages: comments, notes, text boxes, deletions, properties, reviewers and link
addresses are redacted like the body, and every entry in which nothing changed goes back
out byte for byte."""

import io
import zipfile

import pytest
from lxml import etree

from zara_deroru.formats.docx.document import DocxFile
from zara_deroru.findings import Detection
from zara_deroru.processing import process_file

from docx_builder import (
    W_NS,
    app_properties,
    comments,
    core_properties,
    package,
    paragraph,
    part,
    people,
    run,
)
from test_docx_format import RECORD_FIELDS, link_rels, record, unusual_package
from text_helpers import redact

W15 = "{http://schemas.microsoft.com/office/word/2012/wordml}"
DELETION = '<w:del w:id="1" w:author="Margaret O\'Brien" w:initials="MO"><w:r><w:delText>{}</w:delText></w:r></w:del>'


def notes(kind, text):
    return (f"word/{kind}s.xml", part(f'<w:{kind} w:id="1">{paragraph(run(text))}</w:{kind}>', root=f"w:{kind}s"))


def found(data):
    """(source, known findings as (category, value) pairs or None) of every unit."""
    prepared = DocxFile(data)
    return [
        (unit.source, None if index not in prepared.known else
         [(d.category, unit.source[d.start:d.end], d.value) for d in prepared.known[index]])
        for index, unit in enumerate(prepared.units)
    ]


@pytest.mark.parametrize(
    ("entries", "expected"),
    [
        pytest.param(
            [comments(paragraph(run("Check with Sarah Patel")))],
            [("Check with Sarah Patel", None), ("Margaret O'Brien", [("PERSON", "Margaret O'Brien", "Margaret O'Brien")]),
             ("MO", [("PERSON", "MO", "Margaret O'Brien")])],
            id="comment-text-author-and-initials-numbered-as-the-author",
        ),
        pytest.param([notes("footnote", "Sarah Patel"), notes("endnote", "Tom Ray")],
                     [("Sarah Patel", None), ("Tom Ray", None)], id="footnotes-and-endnotes"),
        pytest.param(
            [core_properties(dc_title="Letter for Daniel Kowalski", dc_creator=" Margaret O'Brien ",
                             cp_lastModifiedBy="Tom Ray", dc_subject="", cp_revision="3",
                             dcterms_created="2024-01-01T00:00:00Z", cp_keywords="Kowalski")],
            [("Letter for Daniel Kowalski", None),
             (" Margaret O'Brien ", [("PERSON", "Margaret O'Brien", "Margaret O'Brien")]),
             ("Tom Ray", [("PERSON", "Tom Ray", "Tom Ray")]), ("Kowalski", None)],
            id="core-properties-named-ones-only",
        ),
        # An account's stand-in for a name is no one: the detector judges it like any text,
        # and the body keeps the words it shares with it ("Microsoft", "Office").
        pytest.param(
            [core_properties(dc_creator="Microsoft Office User", cp_lastModifiedBy="Utilisateur Windows")],
            [("Microsoft Office User", None), ("Utilisateur Windows", None)],
            id="account-stand-ins",
        ),
        pytest.param(
            [app_properties("<Manager>Tom Ray</Manager><Company>Acme Ltd</Company><Application>Word</Application>"
                            "<TitlesOfParts><vt:vector><vt:lpstr>Letter for Daniel</vt:lpstr></vt:vector>"
                            "</TitlesOfParts>")],
            [("Tom Ray", [("PERSON", "Tom Ray", "Tom Ray")]), ("Acme Ltd", [("ORG", "Acme Ltd", "Acme Ltd")]),
             ("Letter for Daniel", None)],
            id="extended-properties",
        ),
        pytest.param(
            [people(("Margaret O'Brien", "S::margaret@example.com::1"), ("", ""))],
            [("Margaret O'Brien", [("PERSON", "Margaret O'Brien", "Margaret O'Brien")]),
             ("S::margaret@example.com::1", None)],
            id="people",
        ),
        pytest.param(
            [link_rels("mailto:j%2Esmith@example.com?subject=Hi", "MAILTO:", "tel:+44 20 7946 0958",
                       "https://example.com/anna")],
            [("mailto:j%2Esmith@example.com?subject=Hi", [("EMAIL", "j%2Esmith@example.com", "j.smith@example.com")]),
             ("tel:+44 20 7946 0958", [("PHONE", "+44 20 7946 0958", "+44 20 7946 0958")])],
            id="link-addresses",
        ),
    ],
)
def test_units_and_known_findings_outside_the_body(entries, expected):
    assert found(package(after=entries)) == expected


@pytest.mark.parametrize(
    ("body", "expected"),
    [
        pytest.param(paragraph(run("kept "), DELETION.format("Sarah Patel")),
                     [("kept ", None), ("Sarah Patel", None),
                      ("Margaret O'Brien", [("PERSON", "Margaret O'Brien", "Margaret O'Brien")]),
                      ("MO", [("PERSON", "MO", "Margaret O'Brien")])],
                     id="deletion-and-its-reviewer"),
        # What editors write for a document made anonymous names no one, and a single
        # letter would take every such letter of the document with it.
        *[pytest.param(paragraph(f'<w:ins w:id="1" w:author="{author}" w:initials="X">' + run("x") + "</w:ins>"),
                       [("x", None)], id=f"no-one-{author}") for author in ("Author", " unknown ", "A", "")],
    ],
)
def test_reviewers_in_the_body(body, expected):
    assert found(package(body)) == expected


def entries_of(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {info.filename: ([getattr(info, name) for name in RECORD_FIELDS], archive.read(info))
                for info in archive.infolist()}


def test_everything_outside_the_body_redacted_and_untouched_entries_kept_byte_for_byte():
    data = package(
        paragraph(run("Daniel Kowalski"), DELETION.format("Sarah Patel")),
        after=[
            comments(paragraph(run("Check with Sarah Patel"))),
            core_properties(dc_title="Letter for Daniel Kowalski", dc_creator="Margaret O'Brien"),
            app_properties("<Company>Acme Ltd</Company>"),
            people(("Margaret O'Brien", "margaret@example.com")),
            link_rels("mailto:margaret@example.com"),
            notes("footnote", "Nothing personal"),
            (record("word/media/image1.png", (2020, 6, 7, 8, 9, 10), zipfile.ZIP_STORED, external_attr=0), b"\x89PNG"),
        ],
    )
    output, counts = redact(DocxFile(data), known=True, PERSON=["Daniel Kowalski", "Sarah Patel"],
                            EMAIL=["margaret@example.com"])
    before, after = entries_of(data), entries_of(output)
    assert list(after) == list(before)
    changed = {name for name in before if after[name][1] != before[name][1]}
    assert changed == {"word/document.xml", "word/comments.xml", "docProps/core.xml", "docProps/app.xml",
                       "word/people.xml", "word/_rels/document.xml.rels"}
    assert all(after[name][0] == before[name][0] for name in before)
    text = b"".join(after[name][1] for name in changed).decode()
    for value in ("Daniel", "Kowalski", "Sarah", "Patel", "Margaret", "MO", "margaret@", "Acme"):
        assert value not in text
    comment = etree.fromstring(after["word/comments.xml"][1]).find(f"{{{W_NS}}}comment")
    assert (comment.get(f"{{{W_NS}}}author"), comment.get(f"{{{W_NS}}}initials")) == ("[PERSON_3]", "[PERSON_3]")
    assert b"<dc:title>Letter for [PERSON_1]</dc:title>" in after["docProps/core.xml"][1]
    assert b'Target="mailto:[EMAIL_1]"' in after["word/_rels/document.xml.rels"][1]
    assert etree.fromstring(after["word/people.xml"][1])[0].get(f"{W15}author") == "[PERSON_3]"
    assert counts == {"PERSON": 10, "ORG": 1, "EMAIL": 2}


def test_a_package_in_which_nothing_is_found_comes_back_byte_for_byte():
    data = unusual_package()
    output, counts = redact(DocxFile(data), PERSON=["Nobody Here"])
    assert counts == {}
    assert entries_of(output) == entries_of(data)
