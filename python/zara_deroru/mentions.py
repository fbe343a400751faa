"""A document's findings made whole: one kind and one placeholder per person, and
every other mention of a found value replaced as well.

Works on the findings of all the document's units at once, after detection, and only
ever adds or renames findings over the values themselves: nothing outside them changes.
"""

import bisect
import re

from zara_deroru import wording
from zara_deroru.findings import Detection
from zara_deroru.names import is_name

# The kinds whose values are looked for everywhere in the document.
_SPREAD = ("PERSON", "LOCATION", "EMAIL", "PHONE")
# Person and place names are matched whatever their case; the others as written.
_ANY_CASE = ("PERSON", "LOCATION")
# A person's kind wins over the others for one value.
_KIND_RANK = {"PERSON": 0, "LOCATION": 1, "ORG": 2}
_WORD = re.compile(r"\w+(?:['’-]\w+)*")
# Whole words, not parts of an e-mail address, a file name or a placeholder.
_WHOLE_WORD = r"(?<![\w@.\[])(?:{})(?![\w@\]]|\.\w)"


def every_mention(texts, breaks, found, language):
    """found (one list of findings per text) with kinds decided once per document, the
    parts of a full name given that name's placeholder, and every other occurrence of
    a found value in any text added."""
    kinds = _kinds(found)
    found = [[_rekind(d, kinds) for d in unit_found] for unit_found in found]
    common = _common_words(texts, found)
    found = [[d for d in unit_found if _fold(d.value) not in common] for unit_found in found]
    names = _full_names(found, language)
    found = [[_linked(d, names, language) for d in unit_found] for unit_found in found]
    values = _values(found, names, common, language)
    if not values:
        return found
    return [
        _with_mentions(text, text_breaks, unit_found, values)
        for text, text_breaks, unit_found in zip(texts, breaks, found, strict=True)
    ]


def _fold(value):
    return " ".join(value.split()).casefold()


def _kinds(found):
    """The kind of each named value, folded: a name found as a person anywhere is a person."""
    kinds = {}
    for unit_found in found:
        for d in unit_found:
            if d.category in _KIND_RANK:
                key = _fold(d.value)
                if _KIND_RANK[d.category] < _KIND_RANK[kinds.get(key, "ORG")]:
                    kinds[key] = d.category
    return kinds


def _rekind(detection, kinds):
    kind = kinds.get(_fold(detection.value)) if detection.category in _KIND_RANK else None
    if kind is None or kind == detection.category:
        return detection
    return Detection(detection.start, detection.end, kind, detection.value)


def _common_words(texts, found):
    """The one-word names that the document also writes in lower case, as a common word."""
    # The values of one word, and the words of persons' names, which are looked for alone.
    single = {
        word.casefold()
        for unit_found in found
        for d in unit_found
        if d.category in _KIND_RANK and (d.category == "PERSON" or _WORD.fullmatch(d.value))
        for word in _WORD.findall(d.value)
        if not word.islower()
    }
    if not single:
        return frozenset()
    # Inside an e-mail address or a file name a name is written in lower case too.
    alternatives = "|".join(map(re.escape, sorted(single, key=len, reverse=True)))
    pattern = re.compile(_WHOLE_WORD.format(alternatives))
    return frozenset(match.group() for text in texts for match in pattern.finditer(text))


def _name_words(value, not_names):
    """The words of value that name someone: no title or formula, no particle ("de",
    "van") and no initial."""
    return [w for w in _WORD.findall(value) if w.casefold() not in not_names and w[0].isupper() and len(w) > 1]


def _full_names(found, language):
    """Each word of the persons' full names, folded, mapped to the one full name it
    belongs to (its name words, as _name_words gives them), or to None where it belongs
    to several."""
    not_names = wording.not_names(language)
    owners = {}
    for unit_found in found:
        for d in unit_found:
            words = _name_words(d.value, not_names) if d.category == "PERSON" else ()
            if len(words) < 2:
                continue
            full = " ".join(words)
            for word in words:
                key = word.casefold()
                if _fold(owners.setdefault(key, full) or "") != _fold(full):
                    owners[key] = None
    return owners


def _linked(detection, names, language):
    """A person's full name, with or without a title, takes its name words as its
    value; a lone given name or surname, or a title and one, that belongs to one full
    name takes that name; so each gets that name's placeholder."""
    if detection.category not in _KIND_RANK:
        return detection
    words = _name_words(detection.value, wording.not_names(language))
    if len(words) == 1:
        full = names.get(words[0].casefold())
    elif len(words) > 1 and detection.category == "PERSON":
        full = " ".join(words)
    else:
        full = None
    if not full or full == detection.value:
        return detection
    return Detection(detection.start, detection.end, "PERSON", full)


def _values(found, names, common, language):
    """The values to look for, keyed by (any case, folded or exact text), with the
    (category, value) of the finding that each occurrence becomes."""
    # A part of one full name is a mention of that name.
    values = {
        (True, part): ("PERSON", full)
        for part, full in names.items()
        if full and part not in common and is_name(part.title(), language)
    }
    for unit_found in found:
        for d in unit_found:
            if d.category not in _SPREAD:
                continue
            written = d.value if d.category not in _ANY_CASE else _fold(d.value)
            if d.category in _ANY_CASE and not is_name(d.value, language):
                continue
            values.setdefault((d.category in _ANY_CASE, written), (d.category, d.value))
    return values


def _with_mentions(text, text_breaks, unit_found, values):
    """unit_found and the occurrences of values in text that no finding covers yet."""
    exact = [w for (any_case, w) in values if not any_case]
    folded = [w for (any_case, w) in values if any_case]
    added = []
    spans = sorted((d.start, d.end) for d in unit_found)
    for any_case, words in ((False, exact), (True, folded)):
        if not words:
            continue
        alternatives = "|".join(
            r"\s+".join(map(re.escape, w.split())) for w in sorted(words, key=len, reverse=True)
        )
        pattern = re.compile(_WHOLE_WORD.format(alternatives), re.IGNORECASE if any_case else 0)
        for match in pattern.finditer(text):
            start, end = match.span()
            if _touches(spans, start, end) or _crosses(text_breaks, start, end):
                continue
            key = _fold(match.group()) if any_case else match.group()
            category, value = values[any_case, key]
            added.append(Detection(start, end, category, value))
    if not added:
        return unit_found
    return sorted(unit_found + added, key=lambda d: d.start)


def _touches(spans, start, end):
    index = bisect.bisect_left(spans, (end,))
    return index > 0 and spans[index - 1][1] > start


def _crosses(breaks, start, end):
    index = bisect.bisect_right(breaks, start)
    return index < len(breaks) and breaks[index] < end
