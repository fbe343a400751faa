"""The package's words outside the document text: its properties, the people who
reviewed it, and the addresses of its e-mail and telephone links."""

from __future__ import annotations

from collections.abc import Iterator
from typing import Optional

from lxml import etree

from zara_deroru.formats import known
from zara_deroru.formats.docx.markup import Passage, qn, whole

# Core properties that name a person by definition; every other one (the title, the
# content status, the identifier, the version...) is free text for the detector, except
# the dates and the revision count, whose values Word requires in their own form.
_CORE_PERSONS = {qn("dc:creator"): "PERSON", qn("cp:lastModifiedBy"): "PERSON"}
_CORE_TYPED = frozenset({qn("dcterms:created"), qn("dcterms:modified"), qn("cp:lastPrinted"), qn("cp:revision")})
_EXTENDED_PROPERTIES = {qn("ep:Manager"): "PERSON", qn("ep:Company"): "ORG"}
# Word repeats the title among the titles of the document's parts.
_PART_TITLES = qn("ep:TitlesOfParts")
_STRING = qn("vt:lpstr")
_PERSON = qn("w15:person")
_PERSON_AUTHOR = qn("w15:author")
_ACCOUNT = qn("w15:presenceInfo")
_ACCOUNT_ID = qn("w15:userId")
_RELATIONSHIP = qn("pr:Relationship")


def core_properties(root: etree._Element) -> Iterator[Passage]:
    for element in root:
        if isinstance(element.tag, str) and element.tag not in _CORE_TYPED:
            yield from _text_of(element, _CORE_PERSONS.get(element.tag))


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
        found = known.link_address(target)
        if found is None:
            continue
        scheme, finding = found
        passage = Passage()
        passage.add(relationship, target, "Target")
        passage.known = [finding]
        passage.hidden.update(range(scheme))
        yield passage


def unscanned_links(root: etree._Element) -> bool:
    """Whether the relationships point outside the package other than by e-mail and
    telephone links: web pages, linked files and templates, whose addresses stay."""
    return any(known.link_category(r.get("Target", "")) is None for r in external_links(root))


def external_links(root: etree._Element) -> Iterator[etree._Element]:
    for relationship in root.iter(_RELATIONSHIP):
        if relationship.get("TargetMode") == "External":
            yield relationship
