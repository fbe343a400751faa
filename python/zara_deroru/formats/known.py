"""Findings that hold by definition, whatever the detector says: a document property
that names a person or an organisation, and the address of an e-mail or telephone
link. Word and PDF documents carry both."""

from __future__ import annotations

import urllib.parse
from typing import Optional

from zara_deroru.findings import Detection

# What word processors and systems write where a person's name belongs when they know
# none: no one's name, and words that the body may well use, which every mention of a
# found name would take with them.
NO_ONE = frozenset({
    "author", "unknown", "unknown author", "anonymous", "user", "owner", "admin", "administrator",
    "microsoft office user", "microsoft office", "windows user", "python-docx",
    "auteur", "utilisateur", "utilisateur windows", "autor", "benutzer", "windows-benutzer",
    "usuario", "usuario de windows", "autore", "utente", "utente di windows",
})

# The address of a link: an e-mail address up to its query, or a telephone number.
_LINK_SCHEMES = {"mailto:": "EMAIL", "tel:": "PHONE"}


def named(text: str, category: Optional[str], value: Optional[str] = None) -> Optional[list[Detection]]:
    """With a category, the text (its outer spaces aside) as a finding of that category,
    numbered as value (by default itself); None without a category and for a
    placeholder name of NO_ONE, which the detector alone judges."""
    stripped = text.strip()
    if category is None or not stripped or stripped.casefold() in NO_ONE:
        return None
    first = text.index(stripped)
    return [Detection(first, first + len(stripped), category, value or stripped)]


def link_category(target: str) -> Optional[str]:
    lowered = target.lstrip().lower()
    return next((category for scheme, category in _LINK_SCHEMES.items() if lowered.startswith(scheme)), None)


def link_address(target: str) -> Optional[tuple[int, Detection]]:
    """For an e-mail or telephone link's target, the length of its scheme and the
    finding of its address; None for other targets and for one without an address."""
    category = link_category(target)
    if category is None:
        return None
    scheme = target.index(":") + 1
    address = target[scheme:].split("?", 1)[0]
    stripped = address.strip()
    if not stripped:
        return None
    first = scheme + address.index(stripped)
    return scheme, Detection(first, first + len(stripped), category, urllib.parse.unquote(stripped))
