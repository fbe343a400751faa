"""Street addresses, with house number, street, postcode and town, as one LOCATION;
street names without a number, and places known by their shape."""

import functools
import re

from zara_deroru.detection import wording
from zara_deroru.findings import Detection
from zara_deroru.detection.overlaps import crosses

_CAPITALISED = r"[A-ZÀ-ÖØ-Þ][\w'’.]*(?:-[\w'’]+)*"
# Lower-case joints inside street and town names: "rue de la Paix", "Via dei Mille".
_JOINT = r"(?:d[eiu]|de la|des|del|della|dei|degli|delle|di|la|le|les|los|las|el|l['’]|d['’]|y|e|of|the|am|an|der|den)"
# A full stop after a word of two lower-case letters or more ends the sentence, and the
# value with it: "Dijon. La réunion" holds no town "Dijon. La"; "St. Albans" runs on.
_ON = r"(?<![a-zß-ÿ]{2}\.)"
_NAME = rf"(?:{_JOINT}\s?)*{_CAPITALISED}(?:{_ON} (?:{_JOINT}\s?)*{_CAPITALISED}){{0,4}}"
_HOUSE = r"\d{1,4}(?:\s?[A-Za-z]\b|/\d{1,3})?"
# A town is one to three capitalised words on the same line as the postcode.
_TOWN = rf"{_CAPITALISED}(?:{_ON} {_CAPITALISED}){{0,2}}"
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


# A place name of hyphenated words with a lower-case joint between capitalised ones:
# "Châtillon-en-Diois", "Saint-Rémy-de-Provence", "Villeneuve-d'Ascq", "Stratford-upon-Avon".
# A person's hyphenated name joins capitalised words only ("Marie-Claude").
_COMPOUND_PLACE = re.compile(
    r"(?<![\w'’-])[A-ZÀ-ÖØ-Þ]\w*(?:-[A-ZÀ-ÖØ-Þ]\w*)*"
    r"(?:-(?:[a-zß-öø-ÿ]{1,4}(?:-|['’]))+[A-ZÀ-ÖØ-Þ]\w*(?:-[A-ZÀ-ÖØ-Þ]\w*)*)+(?![\w-])"
)


# The joint, which few words hold: looked for first, as a hyphen is quickly found.
_JOINED = re.compile(r"-[a-zß-öø-ÿ]{1,4}(?:-|['’])[A-ZÀ-ÖØ-Þ]")
_WORD_START = re.compile(r"[\w'’-]*\Z")


def find_compound_places(text):
    """The places of text that their hyphenated shape gives away, as LOCATION findings."""
    found = []
    reach = 0
    for joint in _JOINED.finditer(text):
        if joint.start() < reach:
            continue
        start = _WORD_START.search(text, max(reach, joint.start() - 60), joint.start()).start()
        match = _COMPOUND_PLACE.match(text, start)
        if match:
            found.append(Detection(match.start(), match.end(), "LOCATION", match.group()))
            reach = match.end()
    return found


@functools.cache
def _street_around(language):
    """The patterns of a street word with its joints before a name, and of a street word
    after one, for the language's order; the other is None."""
    streets = _street_words(language)
    if not streets:
        return None, None
    if wording.words(language).get("street_word_first"):
        # Read backwards from the name: "rue du " before "Moulin".
        return re.compile(rf"(?<![\w-])(?i:{streets}) (?:{_JOINT} ?)*\Z"), None
    # Written after the name with a capital: "Baker Street", "Berliner Straße".
    return None, re.compile(rf" (?=[A-ZÄÖÜ])(?i:{streets})(?![\w-])")


def street_names(found, text, breaks, language, kinds):
    """found with each entity of kinds that a street word names as a street widened to the
    street's name, as a LOCATION: "Moulin" of "rue du Moulin", "Baker" of "Baker Street".
    The street word and the name stand on one line."""
    before, after = _street_around(language)
    if before is None and after is None:
        return found
    result = []
    for d in found:
        start, end = d.start, d.end
        if d.category in kinds:
            if before is not None:
                match = before.search(text, max(0, start - 24), start)
                start = match.start() if match else start
            else:
                match = after.match(text, end)
                end = match.end() if match else end
        if (start, end) == (d.start, d.end) or crosses(breaks, start, end):
            result.append(d)
        else:
            result.append(Detection(start, end, "LOCATION", text[start:end], d.proper))
    return result
