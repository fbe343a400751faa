"""The text of a WordprocessingML part (body, header, footer, comments, notes) as
passages: one per paragraph for its visible text, and one for the text that its
tracked changes deleted, which would run the sentences of the two versions together.

A text box's paragraphs are paragraphs of their own, wherever the box is anchored.
"""

from __future__ import annotations

from collections.abc import Iterator
from typing import Optional

from lxml import etree

from zara_deroru.formats.docx.markup import DELETED_TEXT, TEXT, Passage, qn, whole
from zara_deroru.formats.known import NO_ONE

_PARAGRAPH = qn("w:p")
_TAB = qn("w:tab")
_BREAKS = (qn("w:br"), qn("w:cr"))
_NODES = (TEXT, DELETED_TEXT, _TAB, *_BREAKS)
_DELETION = qn("w:del")
_AUTHOR = qn("w:author")
_INITIALS = qn("w:initials")


class _Open:
    """A paragraph being read: its visible and deleted nodes, and the deletions open
    within it."""

    def __init__(self) -> None:
        self.visible: list[tuple[etree._Element, Optional[etree._Element]]] = []
        self.deleted: list[tuple[etree._Element, Optional[etree._Element]]] = []
        self.deletions: list[etree._Element] = []


def paragraphs(root: etree._Element) -> Iterator[Passage]:
    """In the order the paragraphs begin. One walk through the part, keeping the open
    paragraphs and deletions on stacks, so that the cost stays linear however deeply the
    part nests: looking up each text element's paragraph would cost its depth."""
    read: list[tuple[int, _Open]] = []
    open_paragraphs: list[tuple[int, _Open]] = []
    for event, element in etree.iterwalk(root, events=("start", "end"), tag=(_PARAGRAPH, _DELETION, *_NODES)):
        if element.tag == _PARAGRAPH:
            if event == "start":
                open_paragraphs.append((len(read) + len(open_paragraphs), _Open()))
            else:
                read.append(open_paragraphs.pop())
        elif not open_paragraphs:
            continue
        elif element.tag == _DELETION:
            deletions = open_paragraphs[-1][1].deletions
            if event == "start":
                deletions.append(element)
            elif deletions:
                deletions.pop()
        elif event == "start":
            paragraph = open_paragraphs[-1][1]
            deletion = paragraph.deletions[-1] if paragraph.deletions else None
            if deletion is None and element.tag != DELETED_TEXT:
                paragraph.visible.append((element, None))
            else:
                paragraph.deleted.append((element, deletion))
    read.sort(key=lambda numbered: numbered[0])
    for _, paragraph in read:
        for nodes in (paragraph.visible, paragraph.deleted):
            if any(element.tag in (TEXT, DELETED_TEXT) for element, _ in nodes):
                yield _passage(nodes)


def _passage(nodes) -> Passage:
    passage = Passage()
    previous = nodes[0][1]
    for element, group in nodes:
        # Two separate deletions are two separate pieces of text.
        if group is not previous:
            passage.hide("\n")
            previous = group
        if element.tag in (TEXT, DELETED_TEXT):
            passage.add(element, element.text or "")
        else:
            passage.hide("\t" if element.tag == _TAB else "\n")
    return passage


def reviewers(root: etree._Element) -> Iterator[Passage]:
    """The author and initials of each comment and tracked change: persons by definition,
    the initials numbered as their author. Initials without an author stay: on their own
    they are a letter or two that the whole document would lose wherever it holds them."""
    for element in root.iter(etree.Element):
        author = (element.get(_AUTHOR) or "").strip()
        if not author or author.casefold() in NO_ONE:
            continue
        for attribute in (_AUTHOR, _INITIALS):
            value = element.get(attribute)
            passage = None if value is None else whole(element, value, "PERSON", author, attribute)
            if passage is not None:
                yield passage
