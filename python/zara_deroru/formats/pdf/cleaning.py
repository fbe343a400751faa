"""What the copy never carries, each named in a warning: attached files, scripts and
launch actions, page thumbnails, and earlier revisions. Metadata that would repeat the
properties unredacted (XMP) and applications' private data go without a word."""

from __future__ import annotations

import pikepdf

ATTACHMENTS_WARNING = "The files attached to this PDF are removed from the copy."
SCRIPTS_WARNING = "The scripts and launch actions of this PDF are removed from the copy."
THUMBNAILS_WARNING = "The page thumbnails of this PDF are removed from the copy."
REVISIONS_WARNING = "The earlier revisions saved in this PDF are removed from the copy."
_ACTIONS = ("/JavaScript", "/Launch")
# Actions nest in actions and in the dictionaries that hold them; this deep and no deeper.
_MOST_NESTED = 32


def cleaned(pdf: pikepdf.Pdf, data: bytes) -> set[str]:
    """Remove from pdf what the copy must not carry; the warnings that name it."""
    warnings = set()
    names = pdf.Root.get("/Names")
    if isinstance(names, pikepdf.Dictionary):
        if "/EmbeddedFiles" in names:
            del names["/EmbeddedFiles"]
            warnings.add(ATTACHMENTS_WARNING)
        if "/JavaScript" in names:
            del names["/JavaScript"]
            warnings.add(SCRIPTS_WARNING)
    for owner in [pdf.Root] + [page.obj for page in pdf.pages]:
        for key in ("/Metadata", "/PieceInfo"):
            if key in owner:
                del owner[key]
        if "/AF" in owner:
            del owner["/AF"]
            warnings.add(ATTACHMENTS_WARNING)
    form = pdf.Root.get("/AcroForm")
    # The XML form data repeat every field's value.
    if isinstance(form, pikepdf.Dictionary) and "/XFA" in form:
        del form["/XFA"]
    for page in pdf.pages:
        if "/Thumb" in page.obj:
            del page.obj["/Thumb"]
            warnings.add(THUMBNAILS_WARNING)
        annotations = page.obj.get("/Annots")
        if isinstance(annotations, pikepdf.Array):
            kept = [a for a in annotations if not (isinstance(a, pikepdf.Dictionary) and a.get("/Subtype") == "/FileAttachment")]
            if len(kept) != len(annotations):
                page.obj["/Annots"] = pikepdf.Array(kept)
                warnings.add(ATTACHMENTS_WARNING)
    # Every object is cleaned, not only those up to the first with a script.
    if [obj for obj in pdf.objects if isinstance(obj, pikepdf.Dictionary) and _without_scripts(obj, 0)]:
        warnings.add(SCRIPTS_WARNING)
    if _revisions(data, pdf) > 1:
        warnings.add(REVISIONS_WARNING)
    return warnings


def _without_scripts(owner: pikepdf.Dictionary, depth: int) -> bool:
    """Take every script and launch action out of owner and the direct dictionaries
    in it; whether there was one."""
    if depth > _MOST_NESTED:
        return False
    found = False
    if "/AA" in owner:
        # Additional actions run on opening, closing, focus and keystrokes: scripts.
        del owner["/AA"]
        found = True
    for key in ("/A", "/OpenAction", "/Next"):
        action = owner.get(key)
        if isinstance(action, pikepdf.Dictionary) and action.get("/S") in _ACTIONS:
            del owner[key]
            found = True
        elif isinstance(action, pikepdf.Array) and key == "/Next":
            kept = [a for a in action if not (isinstance(a, pikepdf.Dictionary) and a.get("/S") in _ACTIONS)]
            if len(kept) != len(action):
                owner[key] = pikepdf.Array(kept)
                found = True
    for key in list(owner.keys()):
        value = owner.get(key)
        if isinstance(value, pikepdf.Dictionary) and not value.is_indirect and not isinstance(value, pikepdf.Stream):
            found |= _without_scripts(value, depth + 1)
    return found


def _revisions(data: bytes, pdf: pikepdf.Pdf) -> int:
    """How many times the file was saved: each save ends with its own end marker, and a
    linearised file has one more for its first page."""
    ends = data.count(b"%%EOF")
    return ends - 1 if pdf.is_linearized else ends
