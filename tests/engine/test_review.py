"""A run's findings file, and the review's decisions applied to the copy without a pipeline."""

import hashlib
import json
import os
import subprocess
from dataclasses import dataclass, field

import pikepdf
import pytest

import bridge
from zara_deroru import formats, redaction
from zara_deroru.review import decisions
from zara_deroru.review import apply as review
from zara_deroru.processing import process_file

from conftest import BRIDGE, ENGINE_PYTHON
from docx_builder import package, paragraph, part, run
from pdf_builder import page as pdf_page, saved, simple_font, text_page_pdf
from pdf_checks import needs_poppler, text_of
from text_helpers import detections_in

CHANGED = "The document changed since it was redacted. Redact it again."
EXISTS = "A file already exists at this location. Choose a different name or folder."


@dataclass
class Listed:
    """A detector that finds the given values wherever they are written: keyword is
    the kind. The run then spreads them as it spreads the pipeline's findings."""

    values: dict = field(default_factory=dict)
    language: str = "en"

    def batch(self, texts, breaks=None, progress=None, speech=False):
        for text in texts:
            yield detections_in(text, **self.values)


def docx_with(body, header="", footer=""):
    """A Word package with one paragraph in the body and, if given, in a header and a footer."""
    parts = [(f"word/{name}1.xml", part(paragraph(run(text)), root=root))
             for name, root, text in (("header", "w:hdr", header), ("footer", "w:ftr", footer)) if text]
    return package(paragraph(run(body)), after=parts)


@pytest.fixture
def redacted(tmp_path):
    """redacted(name, content, **values) writes the document, redacts it with the values
    found (keyword: kind) and returns the document and its findings file."""

    def make(name, content, **values):
        document = tmp_path / name
        document.write_bytes(content.encode() if isinstance(content, str) else content)
        findings = tmp_path / f"{name}.findings.json"
        process_file(str(document), Listed(values), str(tmp_path / f"first-{name}"), findings=str(findings))
        return document, findings

    return make


def applied(document, findings, choices=None, ask=False, name="reviewed"):
    """The decisions applied into a new file beside the document: the Applied and the copy's path."""
    output = document.with_name(f"{name}-{document.name}")
    result = review.apply(str(document), str(findings), str(output), decisions.parse(choices or {}), ask)
    return result, output


def test_findings_name_every_occurrence_by_unit_and_source_offsets(redacted):
    source = "# Claire **Dubois**\n\nWrite to *Claire Dubois* in Lyon, [PERSON_1].\n"
    document, findings = redacted("notes.md", source, PERSON=["Claire Dubois"], LOCATION=["Lyon"])

    written = json.loads(findings.read_bytes())
    assert findings.stat().st_mode & 0o777 == 0o600
    assert written["version"] == 2 and written["language"] == "en"
    assert written["document"] == {
        "size": document.stat().st_size,
        "modified": document.stat().st_mtime_ns,
        "sha256": hashlib.sha256(document.read_bytes()).hexdigest(),
    }
    assert [(v["value"], v["kind"], v["placeholder"]) for v in written["values"]] == [
        ("Claire Dubois", "PERSON", "[PERSON_2]"), ("Lyon", "LOCATION", "[LOCATION_1]"),
    ]
    # The source between the ends holds the markup that the copy keeps.
    assert [source[o["start"]:o["end"]] for v in written["values"] for o in v["occurrences"]] == [
        "Claire **Dubois", "Claire Dubois", "Lyon",
    ]
    assert {o["unit"] for v in written["values"] for o in v["occurrences"]} == {0}


def test_findings_file_is_never_overwritten(redacted, tmp_path):
    (tmp_path / "notes.txt.findings.json").write_text("mine")
    with pytest.raises(FileExistsError):
        redacted("notes.txt", "Claire Dubois\n", PERSON=["Claire Dubois"])
    assert (tmp_path / "notes.txt.findings.json").read_text() == "mine"
    assert not (tmp_path / "first-notes.txt").exists()


@pytest.mark.parametrize(
    ("name", "content", "values"),
    [
        ("a.txt", "Claire Dubois,\r\nClaire and [PERSON_1] met in Lyon.\n", {"PERSON": ["Claire Dubois"], "LOCATION": ["Lyon"]}),
        ("a.md", "## Claire **Dubois**\n\n[Claire](mailto:claire@example.com)\n", {"PERSON": ["Claire Dubois"], "EMAIL": ["claire@example.com"]}),
        ("a.srt", "1\n00:00:01,000 --> 00:00:02,000\n<i>Claire</i> Dubois\nin Lyon\n", {"PERSON": ["Claire Dubois"], "LOCATION": ["Lyon"]}),
        ("a.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Claire Dubois>Hi Lyon\n", {"LOCATION": ["Lyon"]}),
        ("a.docx", docx_with("Claire Dubois in Lyon", header="Claire Dubois", footer="Lyon"), {"PERSON": ["Claire Dubois"], "LOCATION": ["Lyon"]}),
        ("a.pdf", text_page_pdf(["Claire Dubois in Lyon"], {"/Author": "Claire Dubois"}), {"PERSON": ["Claire Dubois"], "LOCATION": ["Lyon"]}),
    ],
)
def test_no_decisions_give_the_runs_copy_byte_for_byte(redacted, tmp_path, name, content, values):
    document, findings = redacted(name, content, **values)
    result, output = applied(document, findings)
    assert output.read_bytes() == (tmp_path / f"first-{name}").read_bytes()
    assert output.read_bytes() != document.read_bytes()
    assert (result.kept, result.added) == (0, 0)
    assert output.stat().st_mode & 0o777 == 0o600


def test_placeholders_are_numbered_again_by_first_occurrence_above_the_documents_own(redacted, tmp_path):
    document, findings = redacted(
        "a.txt", "Porthos wrote: Monsieur Claire Dubois met Anna Meier, [PERSON_2].\n",
        PERSON=["Monsieur", "Claire Dubois", "Anna Meier"],
    )
    assert (tmp_path / "first-a.txt").read_text() == "Porthos wrote: [PERSON_3] [PERSON_4] met [PERSON_5], [PERSON_2].\n"
    result, output = applied(document, findings, {"keep": ["claire  DUBOIS"], "also": [{"value": "porthos", "kind": "PERSON"}]})
    assert output.read_text() == "[PERSON_3] wrote: [PERSON_4] Claire Dubois met [PERSON_5], [PERSON_2].\n"
    assert result.counts == {"PERSON": 3}
    assert (result.kept, result.added, result.warnings) == (1, 1, [])


def texts(path):
    """A Word package's unit texts; a PDF's text as poppler reads it, spaces made one;
    any other document's text."""
    if path.suffix == ".docx":
        return [unit.source for unit in formats.prepare(str(path)).units]
    if path.suffix == ".pdf":
        return " ".join(text_of(path).split())
    return path.read_text()


# (name, content, the copy after keeping "Claire Dubois", found, and adding "porthos")
KEEP_AND_ADD = [
    ("a.txt", "Claire Dubois and Porthos\n", "Claire Dubois and [PERSON_1]\n"),
    ("a.md", "# Porthos\n\n> **Claire Dubois** knows PORTHOS\n", "# [PERSON_1]\n\n> **Claire Dubois** knows [PERSON_1]\n"),
    ("a.srt", "1\n00:00:01,000 --> 00:00:02,000\nClaire Dubois\n<i>Porthos</i>\n",
     "1\n00:00:01,000 --> 00:00:02,000\nClaire Dubois\n<i>[PERSON_1]</i>\n"),
    ("a.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Claire Dubois>Porthos!\n",
     "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Claire Dubois>[PERSON_1]!\n"),
    ("a.docx", docx_with("Claire Dubois", header="Porthos in Claire Dubois", footer="porthos; Claire Dubois"),
     ["Claire Dubois", "[PERSON_1] in Claire Dubois", "[PERSON_1]; Claire Dubois"]),
    pytest.param("a.pdf", text_page_pdf(["Claire Dubois and Porthos,", "porthos; Claire Dubois"]),
                 "Claire Dubois and [PERSON_1] , [PERSON_1] ; Claire Dubois", marks=needs_poppler),
]


@pytest.mark.parametrize(("name", "content", "expected"), KEEP_AND_ADD)
def test_kept_values_stay_and_added_values_are_replaced_in_every_kind_of_unit(redacted, tmp_path, name, content, expected):
    document, findings = redacted(name, content, PERSON=["Claire Dubois"])
    assert "Claire Dubois" not in str(texts(tmp_path / f"first-{name}"))
    result, output = applied(document, findings, {"keep": ["Claire Dubois"], "also": [{"value": "porthos", "kind": "PERSON"}]})
    assert texts(output) == expected
    assert (result.kept, result.added, result.counts) == (1, 1, {"PERSON": str(expected).count("[PERSON_1]")})


@pytest.mark.parametrize(
    ("source", "also", "copy"),
    [
        ("Porthos, porthos and PORTHOSIAN porthos's pal", ["PORTHOS"],
         "[PERSON_1], [PERSON_1] and PORTHOSIAN [PERSON_1]'s pal"),
        ("Jean  Paul and jean paul met", ["jean paul"], "[PERSON_1] and [PERSON_1] met"),
        # Not across a line break, as no finding runs across one.
        ("Jean\nPaul and Jean Paul", ["Jean Paul"], "Jean\nPaul and [PERSON_1]"),
        # Not inside a placeholder the document holds.
        ("[PERSON_1] and PERSON_1", ["PERSON_1"], "[PERSON_1] and [PERSON_2]"),
        # Of two additions that overlap, the longer wins.
        ("Jean Paul Sartre and Paul", ["Paul", "Jean Paul Sartre"], "[PERSON_1] and [PERSON_2]"),
    ],
)
def test_added_values_are_whole_words_in_any_case(redacted, source, also, copy):
    document, findings = redacted("a.txt", source)
    _, output = applied(document, findings, {"also": [{"value": value, "kind": "PERSON"} for value in also]})
    assert output.read_text() == copy


@pytest.mark.parametrize(
    ("choices", "warnings", "changes"),
    [
        ({"keep": ["Anna Meier"]}, ["1 value to keep is not among the values this redaction replaced, and ignored."], (0, 0)),
        ({"also": [{"value": "Aramis", "kind": "PERSON"}, {"value": "Lyon", "kind": "ORG"}]},
         ["2 values to redact do not occur in the document apart from values decided already, and ignored."], (0, 0)),
        ({"keep": ["Lyon"], "also": [{"value": "lyon", "kind": "LOCATION"}]},
         ["1 value to redact is also to keep, and stays as written."], (1, 0)),
    ],
)
def test_decisions_that_name_nothing_found_are_ignored_with_a_warning(redacted, tmp_path, choices, warnings, changes):
    document, findings = redacted("a.txt", "Claire Dubois in Lyon; LYON.\n", PERSON=["Claire Dubois"], LOCATION=["Lyon"])
    result, output = applied(document, findings, choices)
    assert result.warnings == warnings
    assert (result.kept, result.added) == changes
    if changes == (0, 0):
        assert output.read_bytes() == (tmp_path / "first-a.txt").read_bytes()
    else:
        assert output.read_text() == "[PERSON_1] in Lyon; LYON.\n"


def person(*values):
    return [{"value": value, "kind": "PERSON"} for value in values]


@pytest.mark.parametrize(
    ("choices", "copy", "changes"),
    [
        # The lists alone: an absent value is no warning, as the lists name values of any document.
        ({"lists": {"keep": ["claire  DUBOIS", "Anna Meier"], "also": person("porthos", "Aramis")}},
         "Claire Dubois met [PERSON_1] in Lyon.\n", (1, 1)),
        ({"lists": {"also": [{"value": "lyon", "kind": "LOCATION"}]}},
         "[PERSON_1] met Porthos in [LOCATION_1].\n", (0, 1)),
        # The document's own decisions win over the lists, either way.
        ({"also": person("Claire Dubois"), "lists": {"keep": ["Claire Dubois"]}},
         "[PERSON_1] met Porthos in Lyon.\n", (0, 0)),
        ({"keep": ["Porthos"], "lists": {"also": person("porthos")}}, "[PERSON_1] met Porthos in Lyon.\n", (0, 0)),
        # A value in both lists stays as written.
        ({"lists": {"keep": ["Porthos"], "also": person("Porthos")}}, "[PERSON_1] met Porthos in Lyon.\n", (0, 0)),
        ({"also": person("Porthos"), "lists": {"also": person("PORTHOS", "Lyon")}},
         "[PERSON_1] met [PERSON_2] in [PERSON_3].\n", (0, 2)),
    ],
)
def test_standing_lists_apply_beneath_the_documents_own_decisions_and_warn_of_nothing(redacted, choices, copy, changes):
    document, findings = redacted("a.txt", "Claire Dubois met Porthos in Lyon.\n", PERSON=["Claire Dubois"])
    result, output = applied(document, findings, choices)
    assert output.read_text() == copy
    assert (result.kept, result.added, result.warnings) == (*changes, [])


def test_a_value_to_keep_in_the_lists_and_one_to_redact_here_is_redacted_without_warning(redacted):
    document, findings = redacted("a.txt", "Claire Dubois and Porthos\n", PERSON=["Claire Dubois"])
    result, output = applied(document, findings, {"also": person("porthos"), "lists": {"keep": ["Porthos"]}})
    assert (output.read_text(), result.warnings) == ("[PERSON_1] and [PERSON_2]\n", [])


@pytest.mark.parametrize(
    ("choices", "listed"),
    [
        ({"lists": {"keep": ["lyon"], "also": person("Porthos")}},
         {"Claire Dubois": False, "Lyon": True, "Porthos": True}),
        # What this document decides is its own, whatever the lists say too.
        ({"keep": ["Lyon"], "also": person("Porthos"), "lists": {"keep": ["lyon"], "also": person("porthos")}},
         {"Claire Dubois": False, "Lyon": False, "Porthos": False}),
    ],
)
def test_the_review_tells_the_values_that_the_lists_decided(redacted, choices, listed):
    document, findings = redacted("a.txt", "Claire Dubois in Lyon with Porthos.\n", PERSON=["Claire Dubois"], LOCATION=["Lyon"])
    result, _ = applied(document, findings, choices, ask=True)
    assert {value["value"]: value["listed"] for value in result.review["values"]} == listed


def test_the_review_lists_values_with_their_contexts_and_previews_every_unit(redacted):
    content = "1\n00:00:01,000 --> 00:00:02,000\nDear Claire Dubois,\nsee Lyon.\n\n2\n00:00:03,000 --> 00:00:04,000\nPorthos, Claire!\n"
    document, findings = redacted("talk.srt", content, PERSON=["Claire Dubois"], LOCATION=["Lyon"])
    result, _ = applied(document, findings, {"keep": ["Lyon"], "also": [{"value": "porthos", "kind": "PERSON"}]}, ask=True)
    shown = result.review
    assert (shown["document"], shown["language"]) == ("talk.srt", "en")
    assert shown["counts"] == {"PERSON": 3} == result.counts
    assert shown["changes"] == {"kept": 1, "added": 1}
    assert shown["values"] == [
        {"value": "Claire Dubois", "kind": "PERSON", "placeholder": "[PERSON_1]", "count": 2, "kept": False,
         "added": False, "listed": False, "contexts": [{"before": "Dear ", "text": "Claire Dubois", "after": ","},
                                                        {"before": "Porthos, ", "text": "Claire", "after": "!"}]},
        {"value": "Lyon", "kind": "LOCATION", "placeholder": "", "count": 1, "kept": True, "added": False,
         "listed": False, "contexts": [{"before": "see ", "text": "Lyon", "after": "."}]},
        {"value": "porthos", "kind": "PERSON", "placeholder": "[PERSON_2]", "count": 1, "kept": False,
         "added": True, "listed": False, "contexts": [{"before": "", "text": "Porthos", "after": ", Claire!"}]},
    ]
    assert shown["preview"] == [
        [{"text": "Dear "}, {"text": "[PERSON_1]", "kind": "PERSON"}, {"text": ",\nsee "},
         {"text": "Lyon", "kind": "LOCATION", "kept": True}, {"text": "."}],
        [{"text": "[PERSON_2]", "kind": "PERSON"}, {"text": ", "}, {"text": "[PERSON_1]", "kind": "PERSON"},
         {"text": "!\n"}],
    ]


# (text, start and end of the occurrence, the context the review shows)
CONTEXTS = [
    ("x " * 50 + "Claire" + " y" * 50, 100, 106, {"before": "…" + ("x " * 30), "text": "Claire", "after": (" y" * 30) + "…"}),
    ("a\nb Claire c\nd", 4, 10, {"before": "b ", "text": "Claire", "after": " c"}),
    ("a\r\nb Claire c\r\nd", 5, 11, {"before": "b ", "text": "Claire", "after": " c"}),
    ("Claire", 0, 6, {"before": "", "text": "Claire", "after": ""}),
]


@pytest.mark.parametrize(("text", "start", "end", "context"), CONTEXTS)
def test_contexts_stay_within_a_line_and_say_where_it_goes_on(text, start, end, context):
    assert review._context(text, start, end) == context


# (name, content, values found, the copy's last stretch as the preview shows it, the contexts of
# the first value)
DOCUMENT_AS_WRITTEN = [
    # Headings, table rows and parentheses are the copy's too.
    ("notes.md", "# Claire Dubois\n\n| Who | Mail |\n|---|---|\n| Claire | (claire@example.com) |\n",
     {"PERSON": ["Claire Dubois"], "EMAIL": ["claire@example.com"]},
     "# [PERSON_1]\n\n| Who | Mail |\n|---|---|\n| [PERSON_1] | ([EMAIL_1]) |\n",
     [{"before": "# ", "text": "Claire Dubois", "after": ""}, {"before": "| ", "text": "Claire", "after": " | (claire@example.com) |"}]),
    # A name written across emphasis: the placeholder takes its first part, the markup stays.
    ("bold.md", "Dear **Claire** Dubois.\n", {"PERSON": ["Claire Dubois"]},
     "Dear **[PERSON_1]**.\n",
     [{"before": "Dear **", "text": "Claire** Dubois", "after": "."}]),
    ("cue.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<i>Claire Dubois</i> (here)\n",
     {"PERSON": ["Claire Dubois"]}, "<i>[PERSON_1]</i> (here)\n",
     [{"before": "<i>", "text": "Claire Dubois", "after": "</i> (here)"}]),
    # A speaker and the cue it speaks are one stretch of the copy, shown once.
    ("voice.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Claire Dubois>Hello Claire!\n",
     {"PERSON": ["Claire Dubois"]}, "<v [PERSON_1]>Hello [PERSON_1]!\n",
     [{"before": "<v ", "text": "Claire Dubois", "after": ">Hello Claire!"},
      {"before": "<v Claire Dubois>Hello ", "text": "Claire", "after": "!"}]),
]


@pytest.mark.parametrize(("name", "content", "values", "copy", "contexts"), DOCUMENT_AS_WRITTEN)
def test_the_review_shows_the_copy_and_the_document_as_written(redacted, name, content, values, copy, contexts):
    document, findings = redacted(name, content, **values)
    result, output = applied(document, findings, ask=True)
    stretches = ["".join(piece["text"] for piece in stretch) for stretch in result.review["preview"]]
    assert stretches[-1] == copy
    assert stretches.count(copy) == 1
    assert copy in output.read_text()
    assert result.review["values"][0]["contexts"] == contexts


@pytest.mark.parametrize(
    ("choices", "message"),
    [
        ({"also": [{"value": "", "kind": "PERSON"}]}, decisions.EMPTY_ADDITION),
        ({"also": [{"value": " \t ", "kind": "PERSON"}]}, decisions.EMPTY_ADDITION),
        ({"also": [{"value": "x" * 201, "kind": "PERSON"}]}, decisions.LONG_ADDITION),
        ({"also": [{"value": "Lyon", "kind": "CITY"}]}, decisions.UNKNOWN_KIND),
        ({"also": [{"value": "Lyon"}]}, decisions.UNREADABLE),
        ({"keep": "Lyon"}, decisions.UNREADABLE),
        ({"keep": [3]}, decisions.UNREADABLE),
        ({"lists": ["Lyon"]}, decisions.UNREADABLE),
        ({"lists": {"keep": [None]}}, decisions.UNREADABLE),
        ({"lists": {"also": [{"value": "Lyon", "kind": "TOWN"}]}}, decisions.UNKNOWN_KIND),
        (["Lyon"], decisions.UNREADABLE),
    ],
)
def test_refused_decisions_write_nothing(redacted, tmp_path, choices, message):
    document, findings = redacted("a.txt", "Claire Dubois in Lyon.\n", PERSON=["Claire Dubois"])
    output = tmp_path / "out.txt"
    request = bridge.Application(str(document), str(findings), str(output), choices, True)
    assert bridge.apply_decisions(request) == {"error": message}
    assert not output.exists()


def test_a_value_of_200_characters_is_accepted():
    value = "x" * 199 + "y"
    assert decisions.parse({"also": [{"value": f"  {value} ", "kind": "ORG"}]}).also == (decisions.Addition(value, "ORG"),)


def _rewritten_unseen(path):
    """The same number of bytes written over the document, with its time set back: only
    the content tells."""
    before = path.stat()
    path.write_text("Claire Dupont in Lyon.\n")
    os.utime(path, ns=(before.st_atime_ns, before.st_mtime_ns))


@pytest.mark.parametrize(
    "change",
    [
        lambda path: os.utime(path, ns=(path.stat().st_atime_ns, path.stat().st_mtime_ns + 1)),
        # The same length, the same time: only the size tells, or nothing.
        lambda path: (path.write_text("Claire Dubois in Lyon!\n"), os.utime(path, ns=(0, 5))),
        _rewritten_unseen,
    ],
)
def test_a_document_changed_since_its_run_is_refused(redacted, tmp_path, change):
    document, findings = redacted("a.txt", "Claire Dubois in Lyon.\n", PERSON=["Claire Dubois"])
    change(document)
    output = tmp_path / "out.txt"
    request = bridge.Application(str(document), str(findings), str(output), {}, False)
    assert bridge.apply_decisions(request) == {"error": CHANGED}
    assert not output.exists()


@pytest.mark.parametrize(
    ("damage", "message"),
    [
        (lambda findings, output: findings.write_text("{}"), bridge.FINDINGS_UNREADABLE),
        (lambda findings, output: findings.unlink(), bridge.FINDINGS_UNREADABLE),
        (lambda findings, output: findings.write_text(findings.read_text().replace('"unit":0', '"unit":7')), CHANGED),
        (lambda findings, output: findings.write_text(findings.read_text().replace('"end":13', '"end":99')), CHANGED),
        (lambda findings, output: findings.write_text(findings.read_text().replace('"PERSON"', '"NAME"')), bridge.FINDINGS_UNREADABLE),
        (lambda findings, output: output.write_text("mine"), EXISTS),
    ],
)
def test_damaged_findings_and_a_taken_output_are_refused(redacted, tmp_path, damage, message):
    document, findings = redacted("a.txt", "Claire Dubois in Lyon.\n", PERSON=["Claire Dubois"])
    output = tmp_path / "out.txt"
    damage(findings, output)
    request = bridge.Application(str(document), str(findings), str(output), {}, False)
    assert bridge.apply_decisions(request) == {"error": message}
    assert not output.exists() or output.read_text() == "mine"


def test_a_document_sharing_a_sets_placeholders_keeps_them_and_adds_after_the_set(tmp_path):
    """A review must not number the document on its own: the same person stays the same
    placeholder in every document of the set, and an added value is new to the whole set."""
    first, second = tmp_path / "first.txt", tmp_path / "second.txt"
    first.write_text("Anna Meier met Bruno Keller.\n")
    second.write_text("Porthos asked Bruno Keller.\n")
    found = Listed({"PERSON": ["Anna Meier", "Bruno Keller"]})
    redactor = redaction.Redactor.from_table({})
    process_file(str(first), found, str(tmp_path / "first-out.txt"), redactor=redactor)
    findings = tmp_path / "second.findings.json"
    process_file(str(second), found, str(tmp_path / "second-out.txt"), redactor=redactor, findings=str(findings))
    assert (tmp_path / "second-out.txt").read_text() == "Porthos asked [PERSON_2].\n"

    choices = decisions.parse({"also": [{"value": "Porthos", "kind": "PERSON"}]})
    result = review.apply(str(second), str(findings), str(tmp_path / "reviewed.txt"), choices, False, redactor.table())
    assert (tmp_path / "reviewed.txt").read_text() == "[PERSON_3] asked [PERSON_2].\n"
    assert result.placeholders["serials"] == {"PERSON": 3}
    # Numbered on its own, as a document outside a set is, the review starts again at 1.
    alone = review.apply(str(second), str(findings), str(tmp_path / "alone.txt"), choices)
    assert (tmp_path / "alone.txt").read_text() == "[PERSON_1] asked [PERSON_2].\n"
    assert alone.placeholders is None


@pytest.mark.parametrize(
    ("line", "request_"),
    [
        (b'{"input": "a.txt", "language": "en", "output": "b.txt", "findings": "f.json"}',
         bridge.Redaction("a.txt", "en", "b.txt", "f.json")),
        (b'{"input": "a.txt", "language": "en", "output": "b.txt"}', bridge.Redaction("a.txt", "en", "b.txt")),
        (b'{"input": "a.txt", "language": "en", "output": "b.txt", "findings": 3}', None),
        (b'{"apply": {"input": "a.txt", "findings": "f.json", "output": "b.txt", "decisions": {"keep": ["x"]}, "review": true}}',
         bridge.Application("a.txt", "f.json", "b.txt", {"keep": ["x"]}, True)),
        (b'{"apply": {"input": "a.txt", "findings": "f.json", "output": "b.txt"}}',
         bridge.Application("a.txt", "f.json", "b.txt", {}, False)),
        (b'{"apply": {"input": "a.txt", "findings": "f.json", "output": "b.txt", "placeholders": {"serials": {}}}}',
         bridge.Application("a.txt", "f.json", "b.txt", {}, False, {"serials": {}})),
        (b'{"apply": {"input": "a.txt", "findings": "f.json", "output": "b.txt", "placeholders": []}}', None),
        (b'{"apply": {"input": "a.txt", "findings": "f.json", "output": "b.txt", "review": 1}}', None),
        (b'{"apply": {"input": "a.txt", "output": "b.txt"}}', None),
        (b'{"apply": ["a.txt"]}', None),
    ],
)
def test_request_lines_with_findings_and_decisions(line, request_):
    assert bridge.parse_request(line) == request_


def test_applying_needs_no_pipeline_and_never_imports_spacy(redacted, tmp_path):
    """The engine runs as the host starts it, with a spaCy that cannot even be imported."""
    document, findings = redacted("a.txt", "Claire Dubois in Lyon.\n", PERSON=["Claire Dubois"])
    broken = tmp_path / "broken" / "spacy"
    broken.mkdir(parents=True)
    (broken / "__init__.py").write_text("raise ImportError('no pipeline here')\n")
    entry = (
        "import os, runpy, sys\n"
        "sys.path.insert(0, sys.argv[1])\n"
        "sys.argv = sys.argv[2:]\n"
        # The entry ends its process once the answer is out; the checks come after that.
        "os._exit = lambda status: None\n"
        "runpy.run_path(sys.argv[0], run_name='__main__')\n"
        "print('spacy' in sys.modules, file=sys.stderr)\n"
        "try:\n    import spacy\nexcept ImportError:\n    print('unimportable', file=sys.stderr)\n"
    )

    def run_entry(request):
        return subprocess.run(
            [str(ENGINE_PYTHON), "-I", "-c", entry, str(tmp_path / "broken"), str(BRIDGE)],
            input=(json.dumps(request) + "\n").encode(), capture_output=True, timeout=120,
        )

    apply_request = {"apply": {"input": str(document), "findings": str(findings), "output": str(tmp_path / "out.txt"),
                               "decisions": {"also": [{"value": "lyon", "kind": "LOCATION"}]}, "review": True}}
    done = run_entry(apply_request)
    answer = json.loads(done.stdout)
    assert answer["output"] == str(tmp_path / "out.txt")
    assert answer["changes"] == {"kept": 0, "added": 1}
    assert (tmp_path / "out.txt").read_text() == "[PERSON_1] in [LOCATION_1].\n"
    assert done.stderr.decode().split() == ["False", "unimportable"]


def test_a_pdfs_preview_reads_its_lines_with_their_placeholders_and_its_words_set_apart(redacted, tmp_path):
    # The second line's words are set apart by adjustments alone, as many producers write them.
    pdf = pikepdf.new()
    body = ("BT /F1 12 Tf 72 720 Td (Dear Claire Dubois,) Tj ET\n"
            "BT /F1 12 Tf 72 704 Td [(see) -300 (Lyon.)] TJ ET\n")
    pdf_page(pdf, body, {"/F1": simple_font(pdf)})
    document, findings = redacted("letter.pdf", saved(pdf), PERSON=["Claire Dubois"], LOCATION=["Lyon"])
    result, _ = applied(document, findings, {"keep": ["Lyon"]}, ask=True)
    assert result.review["preview"] == [
        [{"text": "Dear "}, {"text": "[PERSON_1]", "kind": "PERSON"}, {"text": ",\nsee "},
         {"text": "Lyon", "kind": "LOCATION", "kept": True}, {"text": "."}],
    ]
