"""Words that Word shows outside the running text of a part: the alternative text and
title of pictures and shapes, the titles and tags of content controls, bookmark names and
document variables, and the text of charts, SmartArt and the custom XML that bound
content controls are refilled from."""

from __future__ import annotations

from collections.abc import Iterator

from lxml import etree

from zara_deroru.formats.docx.markup import Passage, qn, whole

_DRAWING_TEXT = "{http://schemas.openxmlformats.org/drawingml/2006/main}t"
_DRAWING_PARAGRAPH = "{http://schemas.openxmlformats.org/drawingml/2006/main}p"
_CHART_VALUE = "{http://schemas.openxmlformats.org/drawingml/2006/chart}v"
# A picture's or shape's properties, whatever drawing vocabulary names them.
_NON_VISUAL = ("}docPr", "}cNvPr")
_DESCRIPTIONS = ("descr", "title")
_VALUE = qn("w:val")
_NAMED_BY_VALUE = (qn("w:alias"), qn("w:tag"), qn("w:docVar"))
_BOOKMARK = qn("w:bookmarkStart")
_NAME = qn("w:name")


def word_labels(root: etree._Element) -> Iterator[Passage]:
    """Alternative texts and titles, content-control titles and tags, bookmark names."""
    for element in root.iter(etree.Element):
        tag = element.tag
        if tag.endswith(_NON_VISUAL):
            for attribute in _DESCRIPTIONS:
                yield from _attribute(element, attribute)
        elif tag in _NAMED_BY_VALUE:
            yield from _attribute(element, _VALUE)
        elif tag == _BOOKMARK:
            yield from _attribute(element, _NAME)


def document_variables(root: etree._Element) -> Iterator[Passage]:
    for variable in root.iter(qn("w:docVar")):
        yield from _attribute(variable, _VALUE)


def drawing_text(root: etree._Element) -> Iterator[Passage]:
    """Each DrawingML paragraph of a chart or SmartArt, and each value a chart caches
    for its labels and series."""
    for paragraph in root.iter(_DRAWING_PARAGRAPH):
        passage = Passage()
        for text in paragraph.iter(_DRAWING_TEXT):
            passage.add(text, text.text or "")
        if passage.source.strip():
            yield passage
    for value in root.iter(_CHART_VALUE):
        yield from _element(value)


def custom_xml(root: etree._Element) -> Iterator[Passage]:
    """Every element's text in the data, each a passage of its own."""
    for element in root.iter(etree.Element):
        yield from _element(element)


def text_between_elements(root: etree._Element) -> bool:
    """Whether the data holds text between child elements, which is no element's text
    and so is not scanned."""
    return any((element.tail or "").strip() for element in root.iter(etree.Element) if element is not root)


def _element(element: etree._Element) -> Iterator[Passage]:
    passage = whole(element, element.text or "")
    if passage is not None:
        yield passage


def _attribute(element: etree._Element, attribute: str) -> Iterator[Passage]:
    value = element.get(attribute)
    passage = None if value is None else whole(element, value, attribute=attribute)
    if passage is not None:
        yield passage
