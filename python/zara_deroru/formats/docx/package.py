"""What each part of a Word package is, as its content types and relationships say, not
its name: Word finds a header named word/header.xml or comments named word/Comments.xml
as well as the usual ones, and shows the text of each."""

from __future__ import annotations

import posixpath
from collections.abc import Mapping
from typing import Optional

from lxml import etree

_TYPES = "{http://schemas.openxmlformats.org/package/2006/content-types}"
_RELATIONSHIP = "{http://schemas.openxmlformats.org/package/2006/relationships}Relationship"
_WML = "application/vnd.openxmlformats-officedocument.wordprocessingml."
_DML = "application/vnd.openxmlformats-officedocument.drawingml."
_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
_MS_REL = "http://schemas.microsoft.com/office/2007/relationships/"

# The kinds of part whose text this system reads.
WORD = "word"  # WordprocessingML text: body, headers, footers, notes, comments, building blocks
DRAWING = "drawing"  # charts and SmartArt: DrawingML text and a chart's cached values
CUSTOM_XML = "custom XML"  # data that bound content controls are refilled from
SETTINGS = "settings"  # the document variables
EMBEDDED = "embedded"  # a package or object inside the package: a chart's workbook, say

_BY_CONTENT_TYPE = {
    **{
        f"{_WML}{name}+xml": WORD
        for name in ("document.main", "template.main", "header", "footer", "comments", "footnotes", "endnotes",
                     "document.glossary")
    },
    "application/vnd.ms-word.document.macroEnabled.main+xml": WORD,
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml": WORD,
    f"{_WML}settings+xml": SETTINGS,
    f"{_DML}chart+xml": DRAWING,
    f"{_DML}diagramData+xml": DRAWING,
    "application/vnd.ms-office.drawingml.diagramDrawing+xml": DRAWING,
}
_BY_RELATIONSHIP = {
    **{_REL + name: WORD for name in ("officeDocument", "header", "footer", "comments", "footnotes", "endnotes",
                                      "glossaryDocument")},
    _REL + "settings": SETTINGS,
    _REL + "chart": DRAWING,
    _REL + "diagramData": DRAWING,
    _MS_REL + "diagramDrawing": DRAWING,
    _REL + "customXml": CUSTOM_XML,
    _REL + "package": EMBEDDED,
    _REL + "oleObject": EMBEDDED,
}


def content_type_of(name: str, types: Optional[etree._Element]) -> Optional[str]:
    """The content type that [Content_Types].xml gives the part: its override, else the
    default of its extension; part names and extensions compare in any letter case."""
    if types is None:
        return None
    folded = "/" + name.casefold()
    extension = posixpath.splitext(name)[1][1:].casefold()
    default = None
    for entry in types:
        if entry.tag == _TYPES + "Override" and entry.get("PartName", "").casefold() == folded:
            return entry.get("ContentType")
        if entry.tag == _TYPES + "Default" and entry.get("Extension", "").casefold() == extension:
            default = entry.get("ContentType")
    return default


def relationships_source(rels_name: str) -> Optional[str]:
    """The part whose relationships a .rels part holds: "" for the package's own."""
    folder, name = posixpath.split(rels_name)
    if posixpath.basename(folder) != "_rels" or not name.endswith(".rels"):
        return None
    return posixpath.join(posixpath.dirname(folder), name[: -len(".rels")])


def target_part(source: str, target: str) -> str:
    """The part name that a relationship of source points to."""
    if target.startswith("/"):
        return posixpath.normpath(target.lstrip("/"))
    return posixpath.normpath(posixpath.join(posixpath.dirname(source), target))


def part_kinds(names, types: Optional[etree._Element], relationships: Mapping[str, etree._Element]) -> dict[str, str]:
    """The kind of every part that holds text to read or cannot be read: by its content
    type, or by the relationship that points to it (relationships maps each .rels part's
    name to its root). Parts of no such kind are left out."""
    actual = {name.casefold(): name for name in names}
    kinds: dict[str, str] = {}
    for rels_name, root in relationships.items():
        source = relationships_source(rels_name)
        if source is None:
            continue
        for relationship in root.iter(_RELATIONSHIP):
            kind = _BY_RELATIONSHIP.get(relationship.get("Type", ""))
            if kind is None or relationship.get("TargetMode") == "External":
                continue
            name = actual.get(target_part(source, relationship.get("Target", "")).casefold())
            if name is not None:
                kinds[name] = kind
    for name in names:
        kind = _BY_CONTENT_TYPE.get(content_type_of(name, types) or "")
        if kind is not None:
            kinds[name] = kind
    return kinds
