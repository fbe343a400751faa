"""Reading and naming the XML of a Word package: qualified names, the safe parser, and
the places of a part that hold text."""

from __future__ import annotations

from collections.abc import Mapping
from dataclasses import dataclass, field
from typing import Optional

from lxml import etree

from zara_deroru.findings import Detection
from zara_deroru.formats import known
from zara_deroru.redaction import apply_edits

_NAMESPACES = {
    "w": "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "w15": "http://schemas.microsoft.com/office/word/2012/wordml",
    "xml": "http://www.w3.org/XML/1998/namespace",
    "cp": "http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
    "dc": "http://purl.org/dc/elements/1.1/",
    "dcterms": "http://purl.org/dc/terms/",
    "ep": "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
    "vt": "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes",
    "pr": "http://schemas.openxmlformats.org/package/2006/relationships",
}


def qn(name: str) -> str:
    """Clark notation ("{namespace}local") for a prefixed name such as "w:t"."""
    prefix, local = name.split(":")
    return f"{{{_NAMESPACES[prefix]}}}{local}"


XML_SPACE = qn("xml:space")
TEXT = qn("w:t")
DELETED_TEXT = qn("w:delText")
# Word shows the edge spaces of these only with xml:space="preserve".
_SPACE_SENSITIVE = frozenset({TEXT, DELETED_TEXT})

# Document parts come from whoever sent the file: no entity is ever expanded and
# nothing outside the package is loaded, whatever a document type declaration asks.
_PARSER = etree.XMLParser(resolve_entities=False, no_network=True, load_dtd=False)


def parse(content: bytes) -> etree._Element:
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
    if any(len(text) for text in root.iter(TEXT, DELETED_TEXT)):
        raise ValueError("document part holds markup inside a text element")
    return root


def serialise(root: etree._Element) -> bytes:
    return etree.tostring(root, encoding="UTF-8", xml_declaration=True, standalone=True)


@dataclass(frozen=True)
class Slot:
    """A place that holds text: an element's text, or one of its attributes when
    attribute is set; start is where its text begins in its passage's source."""

    element: etree._Element
    attribute: Optional[str]
    start: int
    text: str

    def write(self, changes: Mapping[int, str]) -> bool:
        """Put the edited text in place, always from the text as read, so that writing
        twice gives the same part; answers whether it differs from what was read."""
        edited = apply_edits(self.text, changes, self.start)
        if self.attribute is not None:
            self.element.set(self.attribute, edited)
            return edited != self.text
        self.element.text = edited
        if self.element.tag in _SPACE_SENSITIVE and (edited.startswith(" ") or edited.endswith(" ")):
            self.element.set(XML_SPACE, "preserve")
        return edited != self.text


@dataclass
class Passage:
    """The source of one text unit as it lies in a part: its slots, with the tabs and
    breaks between them as hidden characters, and the findings that hold for it
    whatever the detector says (None when only the detector decides)."""

    slots: list[Slot] = field(default_factory=list)
    pieces: list[str] = field(default_factory=list)
    hidden: set[int] = field(default_factory=set)
    length: int = 0
    known: Optional[list[Detection]] = None

    def add(self, element: etree._Element, text: str, attribute: Optional[str] = None) -> None:
        self.slots.append(Slot(element, attribute, self.length, text))
        self._append(text)

    def hide(self, character: str) -> None:
        """A tab or a line break that the detector sees but that is never edited."""
        self.hidden.add(self.length)
        self._append(character)

    def _append(self, text: str) -> None:
        self.pieces.append(text)
        self.length += len(text)

    @property
    def source(self) -> str:
        return "".join(self.pieces)


def whole(element: etree._Element, text: str, category: Optional[str] = None, value: Optional[str] = None,
          attribute: Optional[str] = None) -> Optional[Passage]:
    """A passage of one slot; with a category, the slot's text (its outer spaces aside)
    is a finding of that category by definition, numbered as value (by default itself),
    unless it is a placeholder name of NO_ONE, which the detector alone judges. None for
    a text with nothing in it, and for a single character given a category: one letter
    names no one, and the document would lose it wherever it stands."""
    stripped = text.strip()
    if not stripped or (category is not None and len(stripped) < 2):
        return None
    passage = Passage()
    passage.add(element, text, attribute)
    passage.known = known.named(text, category, value)
    return passage
