"""Word packages: one text unit per paragraph of the body, the headers and the footers.

Only the text of `w:t` elements ever changes. Runs are never rebuilt, so a
placeholder takes the formatting of the run in which its value starts, and every
package entry other than the scanned parts goes back out with the bytes and the
record it came with.
"""

from __future__ import annotations

import copy
import io
import re
import zipfile
from collections.abc import Iterable, Iterator, Mapping, Sequence
from dataclasses import dataclass
from typing import BinaryIO, Optional

import docx
from lxml import etree

from zara_deroru.redaction import TextUnit, apply_edits
from zara_deroru.text_formats import MAX_CHARACTERS, DocumentTooLarge

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
_NAMESPACES = {"w": W, "xml": "http://www.w3.org/XML/1998/namespace"}


def qn(name: str) -> str:
    """Clark notation ("{namespace}local") for a prefixed name such as "w:t"."""
    prefix, local = name.split(":")
    return f"{{{_NAMESPACES[prefix]}}}{local}"


XML_SPACE = qn("xml:space")
_PARAGRAPH = qn("w:p")
_TEXT = qn("w:t")
_TAB = qn("w:tab")
_BREAKS = (qn("w:br"), qn("w:cr"))
_TEXT_BOX = qn("w:txbxContent")
_DELETION = qn("w:del")

COMMENTS_WARNING = "DOCX comments, footnotes, and endnotes are not scanned."
DELETIONS_WARNING = "DOCX deleted tracked changes are not scanned."
METADATA_WARNING = "DOCX document properties and other package metadata are not scanned."
HYPERLINKS_WARNING = "DOCX external hyperlink targets are not scanned."
FIELDS_WARNING = "DOCX field instructions are not scanned; displayed text is scanned."
MEDIA_WARNING = "DOCX images and embedded objects are not scanned."
ALT_CHUNK_WARNING = "DOCX imported alternative-format content is not scanned."
TEXT_BOXES_WARNING = "DOCX text boxes are not scanned."

_ELEMENT_WARNINGS = {
    _TEXT_BOX: TEXT_BOXES_WARNING,
    qn("w:instrText"): FIELDS_WARNING,
    # A simple field keeps the same field codes in its w:instr attribute.
    qn("w:fldSimple"): FIELDS_WARNING,
    _DELETION: DELETIONS_WARNING,
    qn("w:altChunk"): ALT_CHUNK_WARNING,
}
_NOTES_PARTS = frozenset({"word/comments.xml", "word/footnotes.xml", "word/endnotes.xml"})
_MEDIA_PREFIXES = ("word/media/", "word/embeddings/")
_EXTERNAL_TARGET = b'TargetMode="External"'
_HEADER_OR_FOOTER = re.compile(r"word/(?:header|footer)\d+\.xml")
_MAIN_PART = "word/document.xml"

# The package is held in memory several times over (its bytes, its entries, the
# validity test's reading and the new package), so both the file and its entries
# uncompressed stay within this; photographs of hundreds of pages fit.
MAX_PACKAGE_BYTES = 256 * 2**20
# Parsed XML takes some fifteen times its size: the main part, the headers and the
# footers together, uncompressed. Real documents of thousands of pages stay below it.
MAX_SCANNED_BYTES = 16 * 2**20
# Each text element costs about a kilobyte while it is scanned and edited.
MAX_TEXT_ELEMENTS = 200_000

# Document parts come from whoever sent the file: no entity is ever expanded and
# nothing outside the package is loaded, whatever a document type declaration asks.
_PARSER = etree.XMLParser(resolve_entities=False, no_network=True, load_dtd=False)


@dataclass
class XmlParagraph:
    """The text elements of one paragraph: (element, start in the source, text as read)."""

    nodes: list[tuple[etree._Element, int, str]]


@dataclass(frozen=True)
class Entry:
    record: zipfile.ZipInfo
    data: bytes


def _is_scanned_part(name: str) -> bool:
    return name == _MAIN_PART or _HEADER_OR_FOOTER.fullmatch(name) is not None


class DocxFile:
    """A Word package held in memory, ready to be written back with edited text."""

    # Nothing in a Word package is known to be a personal detail before detection.
    known: Mapping[int, list] = {}

    def __init__(self, data: bytes) -> None:
        self.units: list[TextUnit] = []
        self.warnings: list[str] = []
        self.paragraphs: list[XmlParagraph] = []
        self.roots: dict[str, etree._Element] = {}
        self._text_elements = 0
        self._characters = 0
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            self.comment: bytes = archive.comment
            records = archive.infolist()
            _check_declared_sizes(records)
            self.entries = [Entry(record, _read_entry(archive, record)) for record in records]
        # python-docx only vouches that this is a Word document; its reading is discarded.
        # It reads entries whole, so it may only see them once their sizes are proven.
        docx.Document(io.BytesIO(data))
        for entry in self.entries:
            record, content = entry.record, entry.data
            if _is_scanned_part(record.filename):
                # Trees are found by name: of two parts with one name, one
                # would be written twice and the other lost.
                if record.filename in self.roots:
                    raise ValueError("package holds a document part twice")
                root = _parse(content)
                self.roots[record.filename] = root
                self._paragraphs(root)
            else:
                warning = _entry_warning(record.filename, content)
                if warning is not None:
                    self.warnings.append(warning)
        self.warnings.append(METADATA_WARNING)
        self.warnings = sorted(set(self.warnings))

    def _paragraphs(self, root: etree._Element) -> None:
        for tag, warning in _ELEMENT_WARNINGS.items():
            if next(root.iter(tag), None) is not None:
                self.warnings.append(warning)
        for paragraph in root.iter(_PARAGRAPH):
            if next(paragraph.iterancestors(_TEXT_BOX), None) is not None:
                continue
            pieces: list[str] = []
            length = 0
            nodes: list[tuple[etree._Element, int, str]] = []
            hidden: set[int] = set()
            for element in _text_nodes(paragraph):
                if element.tag == _TEXT:
                    self._text_elements += 1
                    if self._text_elements > MAX_TEXT_ELEMENTS:
                        raise DocumentTooLarge(f"more than {MAX_TEXT_ELEMENTS} text elements")
                    piece = element.text or ""
                    nodes.append((element, length, piece))
                else:
                    piece = "\t" if element.tag == _TAB else "\n"
                    hidden.add(length)
                pieces.append(piece)
                length += len(piece)
            if not nodes:
                continue
            self._characters += length
            if self._characters > MAX_CHARACTERS:
                raise DocumentTooLarge(f"more than {MAX_CHARACTERS} characters")
            unit = TextUnit.project("".join(pieces))
            unit.offsets.hide(hidden)
            self.units.append(unit)
            self.paragraphs.append(XmlParagraph(nodes))

    def write(self, edits: Iterable[Mapping[int, str]], stream: BinaryIO) -> None:
        # Edits may come one paragraph at a time while detection still runs; each is
        # applied as it comes, and only the package is left for the end.
        for paragraph, changes in zip(self.paragraphs, edits, strict=True):
            for element, start, text in paragraph.nodes:
                # Always from the text as read, so that writing twice gives the same package.
                edited = apply_edits(text, changes, start)
                element.text = edited
                if edited.startswith(" ") or edited.endswith(" "):
                    element.set(XML_SPACE, "preserve")
        with zipfile.ZipFile(stream, "w") as archive:
            archive.comment = self.comment
            for entry in self.entries:
                record = _fresh_record(entry.record)
                archive.writestr(record, self._content(entry))
                # The writer fills in 0o600 << 16 for attributes of 0, as Word writes
                # them; the directory written at closing takes them from this record.
                record.external_attr = entry.record.external_attr

    def _content(self, entry: Entry) -> bytes:
        root = self.roots.get(entry.record.filename)
        if root is None:
            return entry.data
        return etree.tostring(root, encoding="UTF-8", xml_declaration=True, standalone=True)


def _text_nodes(paragraph: etree._Element) -> Iterator[etree._Element]:
    """The elements whose text, tabs and breaks make up the paragraph's source.

    Ancestors are looked up to the part's root: a text box anchored in this
    paragraph, or a deletion around it, holds text that is not the paragraph's.
    """
    for element in paragraph.iter(_TEXT, _TAB, *_BREAKS):
        if next(element.iterancestors(_TEXT_BOX, _DELETION), None) is None:
            yield element


def _parse(content: bytes) -> etree._Element:
    root = etree.fromstring(content, _PARSER)
    dtd = root.getroottree().docinfo.internalDTD
    # Entities stay unexpanded, and a reference left in a text element would hide
    # part of its text from scanning; such a part is refused instead.
    if dtd is not None and next(dtd.iterentities(), None) is not None:
        raise ValueError("document part declares entities")
    if next(root.iter(etree.Entity), None) is not None:
        raise ValueError("document part holds entity references")
    # A comment or processing instruction inside a text element leaves the text after
    # it outside the element's text, where it would be shown but never scanned.
    if any(len(text) for text in root.iter(_TEXT)):
        raise ValueError("document part holds markup inside a text element")
    return root


def _check_declared_sizes(records: Sequence[zipfile.ZipInfo]) -> None:
    """Refuse, before anything is decompressed, a package whose directory declares too much."""
    if sum(record.file_size for record in records) > MAX_PACKAGE_BYTES:
        raise DocumentTooLarge(f"more than {MAX_PACKAGE_BYTES} bytes uncompressed")
    scanned = sum(record.file_size for record in records if _is_scanned_part(record.filename))
    if scanned > MAX_SCANNED_BYTES:
        raise DocumentTooLarge(f"more than {MAX_SCANNED_BYTES} bytes of document parts")


def _read_entry(archive: zipfile.ZipFile, record: zipfile.ZipInfo) -> bytes:
    """The entry's bytes, refused unless they are exactly its declared size.

    zipfile stops at the declared size and checks only the bytes up to there, while a
    whole read decompresses the entire stream first: a stream longer than its record
    says is a decompression bomb for every later reader. Asking for one byte more,
    in bounded steps, tells it apart without decompressing more than that.
    """
    probe = copy.copy(record)
    probe.file_size = record.file_size + 1
    with archive.open(probe) as stream:
        content = stream.read(probe.file_size)
    if len(content) != record.file_size:
        raise zipfile.BadZipFile(f"{record.filename} is not the size its record declares")
    return content


def _entry_warning(name: str, content: bytes) -> Optional[str]:
    if name in _NOTES_PARTS:
        return COMMENTS_WARNING
    if name.startswith(_MEDIA_PREFIXES):
        return MEDIA_WARNING
    if name.endswith(".rels") and _EXTERNAL_TARGET in content:
        return HYPERLINKS_WARNING
    return None


def _fresh_record(record: zipfile.ZipInfo) -> zipfile.ZipInfo:
    """A copy of an entry's record for writing, which fills in sizes, checksum and offset anew."""
    fresh = zipfile.ZipInfo(record.filename, record.date_time)
    fresh.compress_type = record.compress_type
    fresh.comment = record.comment
    fresh.extra = record.extra
    fresh.create_system = record.create_system
    fresh.create_version = record.create_version
    fresh.extract_version = record.extract_version
    fresh.internal_attr = record.internal_attr
    fresh.external_attr = record.external_attr
    return fresh

