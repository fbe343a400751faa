"""Word packages: one text unit per paragraph of the body, headers, footers, comments,
footnotes, endnotes, building blocks and text boxes, one for each paragraph's deleted
tracked changes, and one for each property, reviewer, e-mail or telephone link address,
alternative text, content-control title and tag, bookmark name, document variable, chart
and SmartArt paragraph, chart value and custom XML text. Parts are known by the package's
content types and relationships, as Word knows them, and by their usual names.

Only the text of text elements and of those attributes ever changes. Runs are never
rebuilt, so a placeholder takes the formatting of the run in which its value starts,
and every package entry in which nothing changed goes back out with the bytes and
the record it came with.
"""

from __future__ import annotations

import copy
import io
import itertools
import re
import zipfile
from collections.abc import Callable, Iterable, Iterator, Mapping, Sequence
from dataclasses import dataclass
from typing import BinaryIO, Optional

import docx
from lxml import etree

from zara_deroru.formats.docx import labels as docx_labels
from zara_deroru.formats.docx import metadata as docx_metadata
from zara_deroru.formats.docx import package as docx_package
from zara_deroru.formats.docx import text as docx_text
from zara_deroru.formats.docx.markup import Passage, parse, qn, serialise
from zara_deroru.findings import Detection
from zara_deroru.redaction import TextUnit
from zara_deroru.formats.plain_text import MAX_CHARACTERS, DocumentTooLarge

_CHECK = "is kept unchanged in the copy: check it in your word processor before sharing."
_UNSCANNED_PART = "cannot be scanned and " + _CHECK
FIELDS_WARNING = f"The code behind each DOCX field (its displayed text is scanned) {_CHECK}"
MEDIA_WARNING = f"Any text in DOCX images and embedded objects {_CHECK}"
ALT_CHUNK_WARNING = f"DOCX imported alternative-format content {_CHECK}"
HYPERLINKS_WARNING = f"The address of each DOCX web link, linked file or template {_CHECK}"
CUSTOM_PROPERTIES_WARNING = f"The content of DOCX custom document properties {_CHECK}"
EMBEDDED_WARNING = "The embedded {name} (a chart's workbook or another object) " + _UNSCANNED_PART
CUSTOM_XML_WARNING = "Some text in the DOCX custom XML part {name} " + _UNSCANNED_PART
THUMBNAIL_DROPPED = (
    "The DOCX thumbnail, a small picture of the first page that file managers show, is left out of "
    "the copy: your word processor makes a new one when it saves the document."
)

_ELEMENT_WARNINGS = {
    qn("w:instrText"): FIELDS_WARNING,
    qn("w:delInstrText"): FIELDS_WARNING,
    # A simple field keeps the same field codes in its w:instr attribute.
    qn("w:fldSimple"): FIELDS_WARNING,
    qn("w:altChunk"): ALT_CHUNK_WARNING,
}
_MEDIA_PREFIXES = ("word/media/", "word/embeddings/")
# The thumbnail is a picture of the first page, names and all; Word writes it under this
# name, and the package's relationships may name it anywhere else.
_THUMBNAIL_PREFIX = "docProps/thumbnail."
_THUMBNAIL_TYPE = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail"
_PACKAGE_RELATIONSHIPS = "_rels/.rels"
_CONTENT_TYPES = "[Content_Types].xml"
_OVERRIDE = "{http://schemas.openxmlformats.org/package/2006/content-types}Override"
_CUSTOM_PROPERTIES = "docProps/custom.xml"
# The usual names of WordprocessingML parts, read as such whatever the package says of them.
_WORD_PART = re.compile(r"word/(?:document|comments|footnotes|endnotes|(?:header|footer)\d+)\.xml", re.IGNORECASE)

# The package is held in memory several times over (its bytes, its entries, the
# validity test's reading and the new package), so both the file and its entries
# uncompressed stay within this; photographs of hundreds of pages fit.
MAX_PACKAGE_BYTES = 256 * 2**20
# Parsed XML takes some fifteen times its size: the parts that are scanned together,
# uncompressed. Real documents of thousands of pages stay below it.
MAX_SCANNED_BYTES = 16 * 2**20
# Each text element costs about a kilobyte while it is scanned and edited.
MAX_TEXT_ELEMENTS = 200_000


def _word_part(root: etree._Element) -> Iterator[Passage]:
    return itertools.chain(docx_text.paragraphs(root), docx_text.reviewers(root), docx_labels.word_labels(root))


_METADATA_READERS = {
    "docProps/core.xml": docx_metadata.core_properties,
    "docProps/app.xml": docx_metadata.extended_properties,
    "word/people.xml": docx_metadata.people,
}
_KIND_READERS = {
    docx_package.WORD: _word_part,
    docx_package.DRAWING: docx_labels.drawing_text,
    docx_package.CUSTOM_XML: docx_labels.custom_xml,
    docx_package.SETTINGS: docx_labels.document_variables,
}


def _reader(name: str, kind: Optional[str] = None) -> Optional[Callable[[etree._Element], Iterable[Passage]]]:
    """What reads the passages of the part of that name and kind (as the package's types
    and relationships say); None for a part that is not scanned."""
    if _WORD_PART.fullmatch(name):
        return _word_part
    if name.endswith(".rels"):
        return docx_metadata.link_addresses
    return _KIND_READERS.get(kind) or _METADATA_READERS.get(name)


@dataclass(frozen=True)
class Entry:
    record: zipfile.ZipInfo
    data: bytes


class DocxFile:
    """A Word package held in memory, ready to be written back with edited text."""

    def __init__(self, data: bytes) -> None:
        self.units: list[TextUnit] = []
        self.warnings: list[str] = []
        # Findings that hold whatever the detector says, by unit index.
        self.known: dict[int, list[Detection]] = {}
        self.speech = False
        # The passage of each unit, with the name of its part.
        self.passages: list[tuple[str, Passage]] = []
        self.roots: dict[str, etree._Element] = {}
        # Entries left out of the copy, and parts rewritten although no text in them changed.
        self.dropped: set[str] = set()
        self._rewritten: set[str] = set()
        self._text_elements = 0
        self._characters = 0
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            self.comment: bytes = archive.comment
            records = archive.infolist()
            _check_entry_names(records)
            _check_declared_sizes(records)
            self.entries = [Entry(record, _read_entry(archive, record)) for record in records]
        # python-docx only vouches that this is a Word document; its reading is discarded.
        # It reads entries whole, so it may only see them once their sizes are proven.
        docx.Document(io.BytesIO(data))
        kinds = self._part_kinds()
        readers = {entry.record.filename: _reader(entry.record.filename, kinds.get(entry.record.filename))
                   for entry in self.entries}
        scanned = sum(entry.record.file_size for entry in self.entries if readers[entry.record.filename] is not None)
        if scanned > MAX_SCANNED_BYTES:
            raise DocumentTooLarge(f"more than {MAX_SCANNED_BYTES} bytes of document parts")
        self._word_parts = {name for name, reader in readers.items() if reader is _word_part}
        warnings = set()
        for entry in self.entries:
            name = entry.record.filename
            reader = readers[name]
            if kinds.get(name) == docx_package.EMBEDDED:
                warnings.add(EMBEDDED_WARNING.format(name=name))
            if reader is None:
                if name.startswith(_MEDIA_PREFIXES):
                    warnings.add(MEDIA_WARNING)
                elif name == _CUSTOM_PROPERTIES:
                    warnings.add(CUSTOM_PROPERTIES_WARNING)
                continue
            # Trees are found by name: of two parts with one name, one
            # would be written twice and the other lost.
            if name in self.roots:
                raise ValueError("package holds a scanned part twice")
            root = self.roots[name] = parse(entry.data)
            warnings.update(
                warning for tag, warning in _ELEMENT_WARNINGS.items() if next(root.iter(tag), None) is not None
            )
            if name.endswith(".rels") and docx_metadata.unscanned_links(root):
                warnings.add(HYPERLINKS_WARNING)
            if reader is docx_labels.custom_xml and docx_labels.text_between_elements(root):
                warnings.add(CUSTOM_XML_WARNING.format(name=name))
            for passage in reader(root):
                self._add(name, passage)
        if self._drop_thumbnails():
            warnings.add(THUMBNAIL_DROPPED)
        self.warnings = sorted(warnings)

    def _part_kinds(self) -> dict[str, str]:
        """What the package's content types and relationships say each part is."""
        relationships = {}
        types = None
        for entry in self.entries:
            name = entry.record.filename
            if name.endswith(".rels"):
                relationships[name] = parse(entry.data)
            elif name == _CONTENT_TYPES:
                types = parse(entry.data)
        return docx_package.part_kinds([entry.record.filename for entry in self.entries], types, relationships)

    def _drop_thumbnails(self) -> bool:
        """Leave the thumbnail out of the copy, with its relationship and content type;
        whether there was one."""
        named = {entry.record.filename for entry in self.entries}
        self.dropped = {name for name in named if name.startswith(_THUMBNAIL_PREFIX)}
        relationships = self.roots.get(_PACKAGE_RELATIONSHIPS)
        for relationship in [] if relationships is None else list(relationships.iter(qn("pr:Relationship"))):
            if relationship.get("Type") != _THUMBNAIL_TYPE or relationship.get("TargetMode") == "External":
                continue
            self.dropped.add(relationship.get("Target", "").lstrip("/"))
            relationship.getparent().remove(relationship)
            self._rewritten.add(_PACKAGE_RELATIONSHIPS)
        self.dropped &= named
        types = next((entry for entry in self.entries if entry.record.filename == _CONTENT_TYPES), None)
        if self.dropped and types is not None:
            root = self.roots[_CONTENT_TYPES] = parse(types.data)
            for override in list(root.iter(_OVERRIDE)):
                if override.get("PartName", "").lstrip("/") in self.dropped:
                    root.remove(override)
                    self._rewritten.add(_CONTENT_TYPES)
        return bool(self.dropped)

    def _add(self, name: str, passage: Passage) -> None:
        self._text_elements += len(passage.slots)
        if self._text_elements > MAX_TEXT_ELEMENTS:
            raise DocumentTooLarge(f"more than {MAX_TEXT_ELEMENTS} text elements")
        self._characters += passage.length
        if self._characters > MAX_CHARACTERS:
            raise DocumentTooLarge(f"more than {MAX_CHARACTERS} characters")
        unit = TextUnit.project(passage.source)
        unit.offsets.hide(passage.hidden)
        unit.walls = frozenset(passage.hidden)
        if passage.known is not None:
            self.known[len(self.units)] = passage.known
        self.units.append(unit)
        self.passages.append((name, passage))

    @property
    def empty(self) -> bool:
        # Reviewers' names are attributes of the parts that hold the text.
        return not any(
            name in self._word_parts and passage.slots[0].attribute is None and passage.source.strip()
            for name, passage in self.passages
        )

    def write(self, edits: Iterable[Mapping[int, str]], stream: BinaryIO) -> None:
        # Edits may come one unit at a time while detection still runs; each is applied
        # as it comes, and only the package is left for the end.
        changed = set(self._rewritten)
        for (name, passage), changes in zip(self.passages, edits, strict=True):
            for slot in passage.slots:
                if slot.write(changes):
                    changed.add(name)
        with zipfile.ZipFile(stream, "w") as archive:
            archive.comment = self.comment
            for entry in self.entries:
                name = entry.record.filename
                if name in self.dropped:
                    continue
                record = _fresh_record(entry.record)
                archive.writestr(record, serialise(self.roots[name]) if name in changed else entry.data)
                # The writer fills in 0o600 << 16 for attributes of 0, as Word writes
                # them; the directory written at closing takes them from this record.
                record.external_attr = entry.record.external_attr


def _check_entry_names(records: Sequence[zipfile.ZipInfo]) -> None:
    """Refuse a package whose entry names could reach outside it once unpacked: a parent
    folder, an absolute path or a drive, or a NUL, which zipfile cuts the name short at.
    Word writes none of these, and the copy would carry them on to whoever unpacks it."""
    for record in records:
        name = record.orig_filename
        parts = re.split(r"[/\\]", name)
        if "\0" in name or name.startswith(("/", "\\")) or re.match(r"[A-Za-z]:", name) or ".." in parts:
            raise ValueError("package entry name leaves the package")


def _check_declared_sizes(records: Sequence[zipfile.ZipInfo]) -> None:
    """Refuse, before anything is decompressed, a package whose directory declares too much."""
    if sum(record.file_size for record in records) > MAX_PACKAGE_BYTES:
        raise DocumentTooLarge(f"more than {MAX_PACKAGE_BYTES} bytes uncompressed")
    scanned = sum(record.file_size for record in records if _reader(record.filename) is not None)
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

