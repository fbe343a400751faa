"""The package's words outside the document text: its properties, the people who
reviewed it, and the addresses of its e-mail and telephone links."""

from __future__ import annotations

import urllib.parse
from collections.abc import Iterator
from typing import Optional

from lxml import etree

from zara_deroru.findings import Detection
from zara_deroru.formats.docx.markup import Passage, qn, whole

# Properties that name a person or an organisation by definition; the others are
# free text for the detector.
_CORE_PROPERTIES = {
    qn("dc:title"): None,
    qn("dc:subject"): None,
    qn("dc:creator"): "PERSON",
    qn("cp:lastModifiedBy"): "PERSON",
    qn("dc:description"): None,
    qn("cp:keywords"): None,
    qn("cp:category"): None,
}
_EXTENDED_PROPERTIES = {qn("ep:Manager"): "PERSON", qn("ep:Company"): "ORG"}
# Word repeats the title among the titles of the document's parts.
_PART_TITLES = qn("ep:TitlesOfParts")
_STRING = qn("vt:lpstr")
_PERSON = qn("w15:person")
_PERSON_AUTHOR = qn("w15:author")
_ACCOUNT = qn("w15:presenceInfo")
_ACCOUNT_ID = qn("w15:userId")
_RELATIONSHIP = qn("pr:Relationship")
# The address of a link: an e-mail address up to its query, or a telephone number.
_LINK_SCHEMES = {"mailto:": "EMAIL", "tel:": "PHONE"}


def core_properties(root: etree._Element) -> Iterator[Passage]:
    return _properties(root, _CORE_PROPERTIES)


def extended_properties(root: etree._Element) -> Iterator[Passage]:
    yield from _properties(root, _EXTENDED_PROPERTIES)
    for titles in root.iter(_PART_TITLES):
        for element in titles.iter(_STRING):
            yield from _text_of(element, None)


def _properties(root: etree._Element, table) -> Iterator[Passage]:
    for element in root:
        if element.tag in table:
            yield from _text_of(element, table[element.tag])


def _text_of(element: etree._Element, category: Optional[str]) -> Iterator[Passage]:
    # A comment inside a property would leave the text after it unscanned.
    if len(element):
        raise ValueError("document property holds markup")
    passage = whole(element, element.text or "", category)
    if passage is not None:
        yield passage


def people(root: etree._Element) -> Iterator[Passage]:
    """Each reviewer's name, a person, and account identifier, which often holds an
    e-mail address or the name again."""
    for person in root.iter(_PERSON):
        author = person.get(_PERSON_AUTHOR, "")
        passage = whole(person, author, "PERSON", attribute=_PERSON_AUTHOR)
        if passage is not None:
            yield passage
        for account in person.iter(_ACCOUNT):
            passage = whole(account, account.get(_ACCOUNT_ID, ""), attribute=_ACCOUNT_ID)
            if passage is not None:
                yield passage


def link_addresses(root: etree._Element) -> Iterator[Passage]:
    for relationship in external_links(root):
        target = relationship.get("Target", "")
        category = _link_category(target)
        if category is None:
            continue
        scheme = target.index(":") + 1
        address = target[scheme:].split("?", 1)[0]
        passage = Passage()
        passage.add(relationship, target, "Target")
        stripped = address.strip()
        if stripped:
            first = scheme + address.index(stripped)
            value = urllib.parse.unquote(stripped)
            passage.known = [Detection(first, first + len(stripped), category, value)]
            passage.hidden.update(range(scheme))
            yield passage


def unscanned_links(root: etree._Element) -> bool:
    """Whether the relationships point outside the package other than by e-mail and
    telephone links: web pages, linked files and templates, whose addresses stay."""
    return any(_link_category(r.get("Target", "")) is None for r in external_links(root))


def external_links(root: etree._Element) -> Iterator[etree._Element]:
    for relationship in root.iter(_RELATIONSHIP):
        if relationship.get("TargetMode") == "External":
            yield relationship


def _link_category(target: str) -> Optional[str]:
    lowered = target.lstrip().lower()
    return next((category for scheme, category in _LINK_SCHEMES.items() if lowered.startswith(scheme)), None)
