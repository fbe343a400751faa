"""The document's words outside its pages' content: the information dictionary,
bookmark titles, form fields' names and values, annotations' text and authors, the
addresses of e-mail and telephone links, and the alternative texts that its tags give
screen readers."""

from __future__ import annotations

from collections.abc import Iterator
from dataclasses import dataclass, field
from typing import Optional

import pikepdf

from zara_deroru.findings import Detection
from zara_deroru.formats import known
from zara_deroru.redaction import apply_edits

# Entries that name a person by definition; the others are free text for the detector.
_INFO = {"/Title": None, "/Author": "PERSON", "/Subject": None, "/Keywords": None, "/Creator": None}
_FIELD_KEYS = ("/T", "/TU", "/V", "/DV")
_ANNOTATION = {"/Contents": None, "/T": "PERSON", "/Subj": None}
# What a tagged document's structure and its marked content say in words: alternative
# and replacement text, expansions of abbreviations and titles.
_TAG_KEYS = ("/Alt", "/ActualText", "/E", "/T")
# Outlines and field trees are followed this deep and no deeper: a document can make
# them loop or nest without end.
_MOST_NESTED = 64


@dataclass
class Property:
    """A text string held under key in a dictionary of the document, with the findings
    that hold for it by definition and the characters hidden from the detector."""

    owner: pikepdf.Dictionary
    key: str
    text: str
    known: Optional[list[Detection]] = None
    hidden: set[int] = field(default_factory=set)

    def write(self, changes) -> bool:
        """Put the edited text in place; whether it changed."""
        edited = apply_edits(self.text, changes)
        if edited != self.text:
            self.owner[self.key] = pikepdf.String(edited)
        return edited != self.text


def properties(pdf: pikepdf.Pdf) -> Iterator[Property]:
    info = pdf.trailer.get("/Info")
    if isinstance(info, pikepdf.Dictionary):
        for key, category in _INFO.items():
            yield from _string(info, key, category)
    yield from _bookmarks(pdf.Root.get("/Outlines"))
    form = pdf.Root.get("/AcroForm")
    if isinstance(form, pikepdf.Dictionary):
        yield from _fields(form.get("/Fields"), 0, set())
    for page in pdf.pages:
        for annotation in page.obj.get("/Annots", []):
            if isinstance(annotation, pikepdf.Dictionary):
                yield from _annotation(annotation)
    yield from _tags(pdf.Root.get("/StructTreeRoot"))


def _tags(root) -> Iterator[Property]:
    seen: set[tuple[int, int]] = set()
    pending = [(root, 0)]
    while pending:
        element, depth = pending.pop()
        if isinstance(element, pikepdf.Array):
            pending.extend((kid, depth) for kid in reversed(list(element)))
            continue
        if not isinstance(element, pikepdf.Dictionary) or depth > _MOST_NESTED:
            continue
        if element.is_indirect:
            if element.objgen in seen:
                continue
            seen.add(element.objgen)
        if element is not root:
            yield from said(element)
        pending.append((element.get("/K"), depth + 1))


def said(element: pikepdf.Dictionary) -> Iterator[Property]:
    """The words of a structure element or of marked content's property list."""
    for key in _TAG_KEYS:
        yield from _string(element, key, None)


def _string(owner: pikepdf.Dictionary, key: str, category: Optional[str]) -> Iterator[Property]:
    value = owner.get(key)
    if not isinstance(value, pikepdf.String):
        return
    text = str(value)
    if text.strip() and not (category is not None and len(text.strip()) < 2):
        yield Property(owner, key, text, known.named(text, category))


def _bookmarks(outlines) -> Iterator[Property]:
    seen: set[tuple[int, int]] = set()
    pending = [(outlines.get("/First"), 0)] if isinstance(outlines, pikepdf.Dictionary) else []
    while pending:
        item, depth = pending.pop()
        if not isinstance(item, pikepdf.Dictionary) or depth > _MOST_NESTED or item.objgen in seen:
            continue
        seen.add(item.objgen)
        yield from _string(item, "/Title", None)
        pending.append((item.get("/Next"), depth))
        pending.append((item.get("/First"), depth + 1))


def _fields(fields, depth: int, seen: set) -> Iterator[Property]:
    if not isinstance(fields, pikepdf.Array) or depth > _MOST_NESTED:
        return
    for field_ in fields:
        if not isinstance(field_, pikepdf.Dictionary) or field_.objgen in seen:
            continue
        if field_.objgen != (0, 0):
            seen.add(field_.objgen)
        for key in _FIELD_KEYS:
            yield from _string(field_, key, None)
        yield from _fields(field_.get("/Kids"), depth + 1, seen)


def _annotation(annotation: pikepdf.Dictionary) -> Iterator[Property]:
    # A widget's name and value are its field's, scanned with the fields.
    if annotation.get("/Subtype") != "/Widget":
        for key, category in _ANNOTATION.items():
            yield from _string(annotation, key, category)
    action = annotation.get("/A")
    if isinstance(action, pikepdf.Dictionary) and action.get("/S") == "/URI":
        uri = action.get("/URI")
        if isinstance(uri, pikepdf.String):
            target = str(uri)
            found = known.link_address(target)
            if found is not None:
                scheme, finding = found
                yield Property(action, "/URI", target, [finding], set(range(scheme)))


def other_links(pdf: pikepdf.Pdf) -> bool:
    """Whether a link points outside the document other than by e-mail or telephone:
    web pages and files, whose addresses stay."""
    for page in pdf.pages:
        for annotation in page.obj.get("/Annots", []):
            action = annotation.get("/A") if isinstance(annotation, pikepdf.Dictionary) else None
            if not isinstance(action, pikepdf.Dictionary):
                continue
            kind = action.get("/S")
            if kind == "/URI" and known.link_category(str(action.get("/URI", ""))) is None:
                return True
            if kind in ("/GoToR", "/GoToE", "/SubmitForm", "/ImportData"):
                return True
    return False
