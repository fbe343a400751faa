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
_DELETION = qn("w:del")
_AUTHOR = qn("w:author")
_INITIALS = qn("w:initials")


def paragraphs(root: etree._Element) -> Iterator[Passage]:
    for paragraph in root.iter(_PARAGRAPH):
        visible: list[tuple[etree._Element, Optional[etree._Element]]] = []
        deleted: list[tuple[etree._Element, Optional[etree._Element]]] = []
        for element in paragraph.iter(TEXT, DELETED_TEXT, _TAB, *_BREAKS):
            owner, deletion = _place(element, paragraph)
            if owner is not paragraph:
                continue
            if deletion is None and element.tag != DELETED_TEXT:
                visible.append((element, None))
            else:
                deleted.append((element, deletion))
        for nodes in (visible, deleted):
            if any(element.tag in (TEXT, DELETED_TEXT) for element, _ in nodes):
                yield _passage(nodes)


def _place(element: etree._Element, paragraph: etree._Element):
    """The paragraph that holds element (a text box's own, when it is in one) and the
    deletion around it within that paragraph, if any."""
    deletion = None
    for ancestor in element.iterancestors(_PARAGRAPH, _DELETION):
        if ancestor.tag == _PARAGRAPH:
            return ancestor, deletion
        if deletion is None:
            deletion = ancestor
    return None, deletion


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
