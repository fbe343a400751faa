"""Annotated documents, redacted by the engine entry and read back against their marks.

An annotated document is a text in which every personal detail is marked as
⟦KIND|text⟧, and every word that must stay readable (a form label, a salutation, a
closing formula, a clinical term) as ⟦KEEP|text⟧. Mentions of one person written
differently carry the same identity: ⟦PERSON#dubois|Claire Dubois⟧, Mme
⟦PERSON#dubois|Dubois⟧. The file name says the language and the format: fr-lettre.txt is
a French text file, fr-attestation.docx.txt the paragraphs of a Word document, one a line.

The engine's output is read by aligning it with the original: what stayed as it was,
which original text each placeholder stands for, and what vanished with no placeholder
in its place.
"""

import difflib
import html
import io
import re
import subprocess
import sys
import zipfile
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

from lxml import etree

from docx_builder import W_NS, package, paragraph, run

ROOT = Path(__file__).resolve().parents[2]
BRIDGE = ROOT / "python" / "bridge.py"
FIXTURES = Path(__file__).resolve().parent / "fixtures"

MARK = re.compile(r"⟦(?P<kind>[A-Z]+)(?:#(?P<identity>[^|⟧]+))?\|(?P<text>[^⟧]*)⟧")
PLACEHOLDER = re.compile(r"\[(?P<kind>[A-Z]+)_\d+\]")
WORD = re.compile(r"\w+")

NAMES = ("PERSON", "LOCATION")
# Details other than names, and the kind of placeholder each should get.
DETAILS = {"EMAIL": "EMAIL", "PHONE": "PHONE", "DATE": "DATE", "IBAN": "IBAN", "CARD": "CARD",
           "ADDRESS": "LOCATION"}
KEEP = "KEEP"
# A label that opens a paragraph of a Word document is a run of its own, in bold, as forms
# write them.
_LABEL = re.compile(r"^(?P<label>⟦KEEP\|[^⟧]*⟧\s*)(?P<rest>.*)$")
_BOLD = "<w:rPr><w:b/></w:rPr>"


@dataclass(frozen=True)
class Mark:
    """A marked span of the plain document text; identity groups mentions of one person."""

    start: int
    end: int
    kind: str
    identity: str
    text: str


@dataclass(frozen=True)
class Annotated:
    name: str
    language: str
    suffix: str
    marked: str
    text: str
    marks: tuple[Mark, ...]


def unmarked(marked):
    """The plain text and its marks."""
    parts, marks, position, consumed = [], [], 0, 0
    for match in MARK.finditer(marked):
        parts.append(marked[consumed:match.start()])
        position += match.start() - consumed
        text = match["text"]
        identity = match["identity"] or text.casefold()
        marks.append(Mark(position, position + len(text), match["kind"], identity, text))
        parts.append(text)
        position += len(text)
        consumed = match.end()
    parts.append(marked[consumed:])
    return "".join(parts), tuple(marks)


def load(path):
    path = Path(path)
    marked = path.read_text("utf-8")
    suffix = ".docx" if path.name.endswith(".docx.txt") else path.suffix
    if suffix == ".docx":
        # A Word document ends with its last paragraph, with no line feed after it.
        marked = marked.rstrip("\n")
    text, marks = unmarked(marked)
    return Annotated(path.name, path.name.split("-", 1)[0], suffix, marked, text, marks)


def document_bytes(annotated):
    """The document as a file of its format holds it."""
    if annotated.suffix != ".docx":
        return annotated.text.encode("utf-8")
    paragraphs = []
    for line in annotated.marked.split("\n"):
        label = _LABEL.match(line)
        runs = [(label["label"], _BOLD), (label["rest"], "")] if label else [(line, "")]
        paragraphs.append(paragraph(*(
            run(html.escape(unmarked(text)[0], quote=False), properties)
            for text, properties in runs if text
        )))
    return package("".join(paragraphs))


def output_text(data, suffix):
    """The text of a written document, as the original's text is laid out."""
    if suffix != ".docx":
        return data.decode("utf-8")
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        root = etree.fromstring(archive.read("word/document.xml"))
    return "\n".join(
        "".join(t.text or "" for t in p.iter(f"{{{W_NS}}}t"))
        for p in root.iter(f"{{{W_NS}}}p")
    )


def run_engine(document, language, output):
    """Redacts document into output through the engine entry, as the host starts it."""
    return subprocess.run(
        [sys.executable, "-I", str(BRIDGE), str(document), language, str(output)],
        capture_output=True, timeout=600,
    )


def redact(annotated, folder):
    """The engine's output for an annotated document, as (bytes written, text)."""
    folder = Path(folder)
    document = folder / f"original{annotated.suffix}"
    output = folder / f"redacted{annotated.suffix}"
    document.write_bytes(document_bytes(annotated))
    finished = run_engine(document, annotated.language, output)
    if not output.exists():
        raise RuntimeError(f"the engine wrote no output for {annotated.name}: {finished.stdout!r}")
    data = output.read_bytes()
    return data, output_text(data, annotated.suffix)


@dataclass(frozen=True)
class Replacement:
    """Original text that a placeholder stands for."""

    start: int
    end: int
    placeholder: str
    kind: str


@dataclass(frozen=True)
class Reading:
    """The output read against the original: its replacements, and the original spans
    that vanished with no placeholder in their place."""

    original: str
    replacements: tuple[Replacement, ...]
    lost: tuple[tuple[int, int], ...]

    def readable(self, start, end):
        """The characters of original[start:end] that stay in the output as they were."""
        gone = [(r.start, r.end) for r in self.replacements] + list(self.lost)
        return "".join(
            character for index, character in enumerate(self.original[start:end], start)
            if not any(s <= index < e for s, e in gone)
        )

    def placeholders(self, start, end):
        return {r.placeholder for r in self.replacements if r.start < end and start < r.end}

    def lost_words(self):
        """The original's words that lost a character with no placeholder in its place."""
        return [
            word.group() for word in WORD.finditer(self.original)
            if any(s < word.end() and word.start() < e for s, e in self.lost)
        ]


def read(original, output):
    """Aligns output with original, each placeholder taken as one symbol of its own.

    Where only spaces part two placeholders ("[PERSON_1] [LOCATION_1]" for "Jean Dupont
    Paris"), the output cannot tell which space stayed: the first one is taken, which
    moves words from one placeholder to the other but leaves none readable or lost.
    """
    placeholders = [match.group() for match in PLACEHOLDER.finditer(output)]
    symbols = {p: chr(0xE000 + i) for i, p in enumerate(dict.fromkeys(placeholders))}
    names = {symbol: p for p, symbol in symbols.items()}
    encoded = PLACEHOLDER.sub(lambda match: symbols[match.group()], output)
    replacements, lost = [], []
    matcher = difflib.SequenceMatcher(None, original, encoded, autojunk=False)
    for operation, i1, i2, j1, j2 in matcher.get_opcodes():
        standing = [names[c] for c in encoded[j1:j2] if c in names]
        if operation in ("replace", "delete") and not standing:
            lost.append((i1, i2))
        elif operation == "replace":
            replacements += [
                Replacement(i1, i2, p, PLACEHOLDER.fullmatch(p)["kind"]) for p in standing
            ]
    return Reading(original, tuple(replacements), tuple(lost))


@dataclass(frozen=True)
class Score:
    """What one redacted document shows, as lists of the texts concerned."""

    name: str
    # Per kind of mark: the marks wholly unreadable, and those with something left readable.
    replaced: dict
    readable: dict
    # Per kind of placeholder: the replacements, and those that touch no marked detail.
    found: dict
    stray: dict
    lost_words: list
    swallowed: list
    joined_lines: list


def score(annotated, reading):
    replaced, readable = defaultdict(list), defaultdict(list)
    for mark in annotated.marks:
        if mark.kind == KEEP:
            continue
        left = reading.readable(mark.start, mark.end)
        (readable if left.strip() else replaced)[mark.kind].append(mark.text)
    details = [mark for mark in annotated.marks if mark.kind != KEEP]
    found, stray = defaultdict(list), defaultdict(list)
    for start, end, kind in dict.fromkeys((r.start, r.end, r.kind) for r in reading.replacements):
        found[kind].append(annotated.text[start:end])
        if not any(m.start < end and start < m.end for m in details):
            stray[kind].append(annotated.text[start:end])
    swallowed = [
        mark.text for mark in annotated.marks
        if mark.kind == KEEP and reading.readable(mark.start, mark.end) != mark.text
    ]
    joined = [
        annotated.text[r.start:r.end] for r in reading.replacements
        if "\n" in annotated.text[r.start:r.end]
    ]
    return Score(annotated.name, dict(replaced), dict(readable), dict(found), dict(stray),
                 reading.lost_words(), swallowed, joined)


def fixture_documents(folder):
    """The annotated documents of a folder (their names start with a language code), by name."""
    return sorted(
        path for path in Path(folder).iterdir()
        if re.match(r"[a-z]{2}-", path.name) and path.suffix in (".txt", ".md", ".srt", ".vtt")
    )
