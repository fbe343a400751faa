"""Street addresses, with house number, street, postcode and town, as one LOCATION."""

import functools
import re

from zara_deroru import wording
from zara_deroru.findings import Detection

_CAPITALISED = r"[A-ZÀ-ÖØ-Þ][\w'’.]*(?:-[\w'’]+)*"
# Lower-case joints inside street and town names: "rue de la Paix", "Via dei Mille".
_JOINT = r"(?:d[eiu]|de la|des|del|della|dei|degli|delle|di|la|le|les|los|las|el|l['’]|d['’]|y|e|of|the|am|an|der|den)"
_NAME = rf"(?:{_JOINT}\s?)*{_CAPITALISED}(?: (?:{_JOINT}\s?)*{_CAPITALISED}){{0,4}}"
_HOUSE = r"\d{1,4}(?:\s?[A-Za-z]\b|/\d{1,3})?"
# A town is one to three capitalised words on the same line as the postcode.
_TOWN = rf"{_CAPITALISED}(?: {_CAPITALISED}){{0,2}}"
_POSTCODE = r"(?:[A-Z]{1,2}-)?\d{4,5}"
_UK_POSTCODE = r"[A-Z]{1,2}\d[A-Z\d]? ?\d[A-Z]{2}"
_US_ZIP = r"[A-Z]{2} \d{5}(?:-\d{4})?"


def _street_words(language):
    names = sorted(wording.words(language).get("street_words", ()), key=len, reverse=True)
    return "|".join(re.escape(name) for name in names)


@functools.cache
def _pattern(language):
    """The address pattern of a language, or None where it has no street words."""
    streets = _street_words(language)
    if not streets:
        return None
    word = rf"(?i:{streets})(?!\w)"
    suffixes = "|".join(wording.words(language).get("house_suffixes", ()))
    house = rf"{_HOUSE}(?:\s(?:{suffixes})\b)?" if suffixes else _HOUSE
    town = rf"(?:,?\s{_POSTCODE}\s{_TOWN})"
    if language == "en":
        # 221B Baker Street, London NW1 6XE; 5 Main St, Springfield, IL 62701
        # The town's words are taken as few as the postcode lets, which they resemble.
        tail = rf"(?:,\s(?:{_TOWN}?,?\s(?:{_UK_POSTCODE}|{_US_ZIP})|{_TOWN}))?"
        return re.compile(rf"(?<![\w-]){house}\s{_NAME}\s{word}\.?{tail}")
    if language == "de":
        # Hauptstraße 5, 80331 München; Am Alten Markt 3
        glued = rf"[A-ZÄÖÜ][\w-]*?(?i:{streets})"
        return re.compile(rf"(?<![\w-])(?:{glued}|{_NAME}\s{word})\s{house}{town}?(?!\w)")
    # French, Spanish and Italian: the number before the street word or after the name.
    before = rf"{house},?\s{word}\s{_NAME}{town}?"
    after = rf"{word}\s{_NAME},?\s{house}{town}?"
    named_with_town = rf"{word}\s{_NAME}{town}"
    return re.compile(rf"(?<![\w-])(?:{before}|{after}|{named_with_town})(?!\w)")


def find_addresses(text, language):
    """The street addresses of text in a language, as LOCATION findings."""
    pattern = _pattern(language)
    if pattern is None:
        return []
    # A town's pattern takes the dot of an abbreviation, which is a full stop at the end.
    return [
        Detection(match.start(), match.start() + len(value), "LOCATION", value)
        for match in pattern.finditer(text)
        for value in (match.group().rstrip("."),)
    ]
