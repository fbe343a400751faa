"""PDF documents: one text unit per block of text of each page, of each form the pages
draw and of each annotation's appearance, and one per property, bookmark, form field,
annotation text and e-mail or telephone link address.

A replaced value's glyphs are taken out of the content that draws them, and a filled
box with the value's placeholder is drawn where they stood; nothing else on the page
moves. The copy is written as one fresh file of the objects still in use.
"""

from __future__ import annotations

import io
from collections.abc import Iterable, Iterator, Mapping
from dataclasses import dataclass
from typing import BinaryIO, Optional, Union

import pikepdf

from zara_deroru.findings import Detection
from zara_deroru.formats.pdf import cleaning, properties
from zara_deroru.formats.pdf.content import Reader, StreamText
from zara_deroru.formats.pdf.layout import Block, blocks
from zara_deroru.formats.pdf.properties import Property
from zara_deroru.formats.pdf.rewrite import Box, box_over, drawn, rewritten
from zara_deroru.formats.pdf.streams import Budget, read
from zara_deroru.formats.plain_text import MAX_CHARACTERS, DocumentTooLarge
from zara_deroru.problems import DamagedPdf, PdfWithoutPages, ProtectedPdf
from zara_deroru.redaction import TextUnit

_CHECK = "kept unchanged in the copy: check it before sharing."
IMAGES_WARNING = f"Any text in the images of this PDF is {_CHECK}"
UNMAPPED_WARNING = f"Some text of this PDF is in a font without a text mapping: it cannot be read and is {_CHECK}"
LINKS_WARNING = f"The address of each web link or linked file of this PDF is {_CHECK}"

# The file is held in memory with qpdf's reading of it and the copy being written.
MAX_FILE_BYTES = 256 * 2**20
MAX_PAGES = 10_000
# What the content streams and character maps may inflate to, together: each decoded
# byte of content becomes some tens of bytes of parsed instructions.
MAX_DECODED_BYTES = 64 * 2**20
# The header stands within the first kilobyte; readers accept it there.
_HEADER_REACH = 1024
_APPEARANCES = ("/N", "/D", "/R")
_LABEL_FONT = "/ZaraLabel"
# The page tree is followed this deep for inherited resources, and no deeper.
_MOST_NESTED = 64


def image_pages_warning(pages: list[int]) -> str:
    if len(pages) == 1:
        return f"Page {pages[0]} is an image: any text in it is {_CHECK}"
    listed = ", ".join(str(page) for page in pages[:-1]) + f" and {pages[-1]}"
    return f"Pages {listed} are images: any text in them is kept unchanged in the copy: check them before sharing."


@dataclass(frozen=True)
class _Marked:
    """A property of marked content in the stream of that number; one written inline in
    the stream changes the stream."""

    stream: int
    property: Property


@dataclass
class _Stream:
    """A content stream that was read, with where its new content goes: a page by its
    number, or a form or appearance stream."""

    target: Union[int, pikepdf.Stream]
    text: StreamText
    glyphs: list[tuple[int, int]]
    resources: Optional[pikepdf.Dictionary]


class PdfFile:
    """A PDF held open, ready to be written back without the replaced values."""

    def __init__(self, data: bytes) -> None:
        if b"%PDF-" not in data[:_HEADER_REACH]:
            raise DamagedPdf("no PDF header")
        try:
            self._pdf = pikepdf.open(io.BytesIO(data))
        except pikepdf.PasswordError as error:
            raise ProtectedPdf("password") from error
        pages = len(self._pdf.pages)
        if not pages:
            raise PdfWithoutPages("no pages")
        if pages > MAX_PAGES:
            raise DocumentTooLarge(f"more than {MAX_PAGES} pages")
        self.units: list[TextUnit] = []
        self.known: dict[int, list[Detection]] = {}
        self.speech = False
        self._origins: list[Union[tuple[int, Block], Property, _Marked]] = []
        self._marked_seen: set[tuple[int, int]] = set()
        self._streams: list[_Stream] = []
        self._characters = 0
        self._shows_something = False
        warnings = cleaning.cleaned(self._pdf, data)
        budget = Budget(MAX_DECODED_BYTES)
        self._read_pages(Reader(budget), budget, warnings)
        for found in properties.properties(self._pdf):
            self._add(TextUnit.project(found.text), found)
            self.units[-1].offsets.hide(found.hidden)
            self.units[-1].walls = frozenset(found.hidden)
            if found.known is not None:
                self.known[len(self.units) - 1] = found.known
        if properties.other_links(self._pdf):
            warnings.add(LINKS_WARNING)
        self.warnings = sorted(warnings)

    def _read_pages(self, reader: Reader, budget: Budget, warnings: set[str]) -> None:
        seen: set[tuple[int, int]] = set()
        image_pages = []
        for number, page in enumerate(self._pdf.pages):
            for stream in _contents(page.obj):
                read(stream, budget)
            resources = _page_resources(page.obj)
            text = reader.read(pikepdf.parse_content_stream(page) if _contents(page.obj) else [], resources)
            streams = [self._stream(number, text, resources)]
            pending = list(text.forms) + list(_appearances(page.obj))
            while pending:
                form, form_resources = pending.pop(0)
                if form.objgen in seen:
                    continue
                seen.add(form.objgen)
                read(form, budget)
                form_text = reader.read(pikepdf.parse_content_stream(form), form_resources)
                streams.append(self._stream(form, form_text, form_resources))
                pending.extend(form_text.forms)
            images = sum(stream.text.images for stream in streams)
            if any(stream.text.unmapped for stream in streams):
                warnings.add(UNMAPPED_WARNING)
            if images and not any(stream.glyphs for stream in streams):
                image_pages.append(number + 1)
            elif images:
                warnings.add(IMAGES_WARNING)
            self._shows_something |= bool(images)
        if image_pages:
            warnings.add(image_pages_warning(image_pages))

    def _stream(self, target, text: StreamText, resources) -> _Stream:
        glyphs, found = blocks(text)
        stream = _Stream(target, text, glyphs, resources)
        self._streams.append(stream)
        number = len(self._streams) - 1
        for block in found:
            source = block.source
            self._shows_something |= bool(source.strip())
            self._add(TextUnit.project(source, boundaries=block.spaces), (number, block))
            # A value's part past a line break is boxed on its own line.
            self.units[-1].walls = frozenset(at for at, character in enumerate(source) if character == "\n")
        for listing in text.marked:
            if listing.is_indirect:
                if listing.objgen in self._marked_seen:
                    continue
                self._marked_seen.add(listing.objgen)
            for said in properties.said(listing):
                self._add(TextUnit.project(said.text), _Marked(number, said))
        return stream

    def _add(self, unit: TextUnit, origin) -> None:
        self._characters += len(unit.source)
        if self._characters > MAX_CHARACTERS:
            raise DocumentTooLarge(f"more than {MAX_CHARACTERS} characters")
        self.units.append(unit)
        self._origins.append(origin)

    @property
    def empty(self) -> bool:
        return not self._shows_something

    def write(self, edits: Iterable[Mapping[int, str]], stream: BinaryIO) -> None:
        # The document is changed in place: a PdfFile is written once.
        removed: dict[int, set[tuple[int, int]]] = {}
        boxes: dict[int, list[Box]] = {}
        for origin, changes in zip(self._origins, edits, strict=True):
            if isinstance(origin, Property):
                origin.write(changes)
                continue
            if isinstance(origin, _Marked):
                if origin.property.write(changes) and not origin.property.owner.is_indirect:
                    removed.setdefault(origin.stream, set())
                continue
            number, block = origin
            read_stream = self._streams[number]
            for glyphs, label in _runs(block, changes):
                pairs = [read_stream.glyphs[glyph] for glyph in glyphs]
                removed.setdefault(number, set()).update(pairs)
                box = box_over(read_stream.text, pairs, label)
                if box is not None:
                    boxes.setdefault(number, []).append(box)
        label_font = None
        for number, taken in removed.items():
            if label_font is None:
                label_font = self._pdf.make_indirect(pikepdf.Dictionary(
                    Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name.Helvetica,
                    Encoding=pikepdf.Name.WinAnsiEncoding))
            self._rewrite(self._streams[number], taken, boxes.get(number, []), label_font)
        if self._pdf.is_encrypted:
            # The restrictions of a PDF that opens without a password stay on its copy;
            # qpdf then decrypts every stream, but inflates none that it need not.
            self._pdf.save(stream, encryption=True)
        else:
            # Streams that did not change go out as they came, never inflated.
            self._pdf.save(stream, stream_decode_level=pikepdf.StreamDecodeLevel.none, deterministic_id=True)

    def _rewrite(self, read_stream: _Stream, removed: set[tuple[int, int]], boxes: list[Box], label_font) -> None:
        data = pikepdf.unparse_content_stream(rewritten(read_stream.text, removed))
        target = read_stream.target
        if boxes:
            font = self._label_font_name(target, read_stream.resources, label_font)
            # The boxes are drawn in the state the stream started with, whatever it left.
            data = b"q\n" + data + b"\n" + b"Q\n" * (read_stream.text.open_saves + 1) + drawn(boxes, font)
        if isinstance(target, int):
            self._pdf.pages[target].obj.Contents = self._pdf.make_stream(data)
        else:
            target.write(data)

    def _label_font_name(self, target, resources, label_font) -> Optional[str]:
        if isinstance(target, int):
            page = self._pdf.pages[target].obj
            if "/Resources" not in page:
                # The label's font goes into the page's own copy of what it inherits.
                page.Resources = pikepdf.Dictionary(resources or {})
            resources = page.Resources
        elif not isinstance(resources, pikepdf.Dictionary) or "/Resources" not in target:
            # A form that borrows its caller's resources gets boxes without labels.
            return None
        fonts = resources.get("/Font")
        if not isinstance(fonts, pikepdf.Dictionary):
            fonts = resources["/Font"] = pikepdf.Dictionary()
        elif fonts.is_indirect:
            # Pages may share one font dictionary; the label's font is this stream's alone.
            fonts = resources["/Font"] = pikepdf.Dictionary(fonts)
        name = _LABEL_FONT
        while name in fonts:
            name += "X"
        fonts[name] = label_font
        return name


def _page_resources(page: pikepdf.Dictionary) -> Optional[pikepdf.Dictionary]:
    """The page's resources, its own or those it inherits from the page tree."""
    node = page
    for _ in range(_MOST_NESTED):
        if not isinstance(node, pikepdf.Dictionary):
            return None
        resources = node.get("/Resources")
        if isinstance(resources, pikepdf.Dictionary):
            return resources
        node = node.get("/Parent")
    return None


def _contents(page: pikepdf.Dictionary) -> list[pikepdf.Stream]:
    contents = page.get("/Contents")
    if isinstance(contents, pikepdf.Stream):
        return [contents]
    if isinstance(contents, pikepdf.Array):
        return [item for item in contents if isinstance(item, pikepdf.Stream)]
    return []


def _appearances(page: pikepdf.Dictionary) -> Iterator[tuple[pikepdf.Stream, Optional[pikepdf.Dictionary]]]:
    for annotation in page.get("/Annots", []):
        if not isinstance(annotation, pikepdf.Dictionary):
            continue
        appearance = annotation.get("/AP")
        if not isinstance(appearance, pikepdf.Dictionary):
            continue
        for key in _APPEARANCES:
            entry = appearance.get(key)
            states = [entry] if isinstance(entry, pikepdf.Stream) else (
                list(entry.values()) if isinstance(entry, pikepdf.Dictionary) else [])
            for state in states:
                if isinstance(state, pikepdf.Stream):
                    yield state, state.get("/Resources")


def _runs(block: Block, changes: Mapping[int, str]) -> Iterator[tuple[list[int], str]]:
    """The glyphs of each replaced value in the block, with its placeholder; the part of
    a value past a line break comes as a run of its own, with no placeholder."""
    group: list[int] = []
    label = ""
    previous = None
    for index in sorted(changes):
        if index >= len(block.glyphs):
            continue
        joined = previous is not None and not changes[index] and all(
            block.glyphs[between] is None and block.source[between] != "\n" for between in range(previous + 1, index))
        if not joined and group:
            yield group, label
            group = []
        if not joined:
            label = changes[index]
        glyph = block.glyphs[index]
        if glyph is not None and glyph not in group:
            group.append(glyph)
        previous = index
    if group:
        yield group, label
