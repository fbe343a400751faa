"""A document's findings made whole: one kind and one placeholder per person, and
every other mention of a found value replaced as well.

Works on the findings of all the document's units at once, after detection, and only
ever adds or renames findings over the values themselves: nothing outside them changes.
"""

import functools
import re

from zara_deroru.detection import wording
from zara_deroru.findings import Detection
from zara_deroru.detection.names import is_name
from zara_deroru.detection.overlaps import crosses, span_overlaps_any

# The kinds whose values are looked for everywhere in the document.
_SPREAD = ("PERSON", "LOCATION", "EMAIL", "PHONE", "ID", "PLATE", "IP")
# Person and place names are matched whatever their case; the others as written.
_ANY_CASE = ("PERSON", "LOCATION")
# A person's kind wins over the others for one value.
_KIND_RANK = {"PERSON": 0, "LOCATION": 1, "ORG": 2}
_WORD = re.compile(r"\w+(?:['’-]\w+)*")
# Whole words, not parts of an e-mail address, a file name or a placeholder.
_WHOLE_WORD = r"(?<![\w@.\[])(?:{})(?![\w@\]]|\.\w)"
# A name written in lower case in a path or an address ("…/annuaire/patrick-nguyen") is
# that name in a link, not a common word: a word after a slash or tied by a hyphen counts
# as a common word nowhere.
_COMMON_WORD = r"(?<![\w@.\[/-])(?:{})(?![\w@\]-]|\.\w)"
# A run of non-spaces that holds a slash: a link address or a path, where a person's
# full name is written with hyphens, dots or underscores between its words.
_PATH = re.compile(r"[^\s()<>\[\]]*/[^\s()<>\[\]]*")
_CHUNK = re.compile(r"\S+")
# An e-mail address holds an "@", a phone number's first chunk a digit: where every value
# looked for is so marked, the chunks without the mark are passed over by the pattern.
_MARKED = re.compile(r"[\d@]")
_MARKED_CHUNK = re.compile(r"(?<!\S)[^\s\d@]*+[\d@]\S*")
_OPENING = "([{<«\"'“‘"
_CLOSING = ")]}>»\"'”’.,;:!?"


def _chunk_key(chunk):
    """A run of non-spaces without the brackets, quotes and punctuation around it."""
    return chunk.lstrip(_OPENING).rstrip(_CLOSING)


_BOUNDED = re.compile(r"(?<![\w@.\[])")
_BOUNDED_END = re.compile(r"(?![\w@\]]|\.\w)")
# The words of a name as looked for: apostrophes part them ("d'Artagnan", "Schmidt's").
_TOKEN = re.compile(r"\w+(?:-\w+)*")
_WORD_END = r"(?![\w@\]-]|\.\w)"
# The capital first and what may not stand before it looked at after: a pattern that
# opens with a look behind is tried at every position of a text, this one only at capitals.
_CAPITAL = "A-ZÀ-ÖØ-ÞΑ-ΩА-Я"
_CAPITALISED_WORD = re.compile(rf"[{_CAPITAL}](?<![\w@.\[-][{_CAPITAL}])\w*(?:-\w+)*" + _WORD_END)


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
    patterns = _patterns(values)
    return [
        _with_mentions(text, text_breaks, unit_found, values, patterns)
        for text, text_breaks, unit_found in zip(texts, breaks, found, strict=True)
    ]


# The values and name words of a document repeat, so each is worked out once.
@functools.lru_cache(maxsize=1 << 16)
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
    """The one-word names that the document also writes in lower case, as a common word.
    A place that the pipeline tags a proper noun is no common word for it: "Suisse" and
    "Corse" stay places beside the adjective "suisse" and the language "corse"."""
    # The values of one word, and the words of persons' names, which are looked for alone.
    single = {
        word.casefold()
        for unit_found in found
        for d in unit_found
        if d.category == "PERSON" or d.category in _KIND_RANK and _WORD.fullmatch(d.value) and not (
            d.category == "LOCATION" and d.proper)
        for word in _WORD.findall(d.value)
        if not word.islower()
    }
    if not single:
        return frozenset()
    # Inside an e-mail address or a file name a name is written in lower case too.
    alternatives = "|".join(map(re.escape, sorted(single, key=len, reverse=True)))
    pattern = re.compile(_COMMON_WORD.format(alternatives))
    return frozenset(match.group() for text in texts for match in pattern.finditer(text))


@functools.lru_cache(maxsize=1 << 16)
def _name_words(value, not_names):
    """The words of value that name someone: no title or formula, no particle ("de",
    "van") and no initial."""
    return tuple(w for w in _WORD.findall(value) if w.casefold() not in not_names and w[0].isupper() and len(w) > 1)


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


def _patterns(values):
    """The matchers of values: those matched as written by their first chunk, with the
    pattern of the chunks worth looking up, and the names, matched in any case, by their
    folded first word."""
    # Looked up by their first chunk of non-spaces: a pattern of many alternatives
    # tries each at every position, which a long text pays for in seconds.
    # Under one chunk the values are grouped by the brackets they open with and their
    # length, so that a chunk costs a look-up per group, however many values share it
    # ("+43" starts hundreds of numbers).
    groups = {}
    for any_case, written in values:
        if not any_case:
            opened = len(written) - len(written.lstrip(_OPENING))
            key = _chunk_key(written.split()[0])
            groups.setdefault(key, {}).setdefault((opened, len(written)), set()).add(written)
    exact = {
        key: sorted(((opened, length, frozenset(group)) for (opened, length), group in by_shape.items()),
                    key=lambda shape: shape[1], reverse=True)
        for key, by_shape in groups.items()
    }
    names = {}
    for any_case, folded in values:
        words = _TOKEN.findall(folded) if any_case else ()
        if words:
            # The words after the first, matched where the first ends.
            rest = "".join(r"(?:\s+|['’])" + re.escape(word) for word in words[1:])
            pattern = re.compile(rest + _WORD_END, re.IGNORECASE) if rest else None
            names.setdefault(words[0], []).append((len(words), pattern, folded))
    for candidates in names.values():
        candidates.sort(key=lambda candidate: candidate[0], reverse=True)
    names = {first: [(pattern, key) for _, pattern, key in candidates] for first, candidates in names.items()}
    chunks = _MARKED_CHUNK if all(_MARKED.search(key) for key in exact) else _CHUNK
    return exact, chunks, names


def _with_mentions(text, text_breaks, unit_found, values, patterns):
    """unit_found and the occurrences of values in text that no finding covers yet."""
    exact, chunks, names = patterns
    matches = []
    if exact:
        for chunk in chunks.finditer(text):
            shapes = exact.get(_chunk_key(chunk.group()))
            if not shapes:
                continue
            opened = len(chunk.group()) - len(chunk.group().lstrip(_OPENING))
            for value_opened, length, group in shapes:
                # The brackets before a value, as in "(650) 253-0000", are its own.
                at = chunk.start() + opened - value_opened
                end = at + length
                value = text[at:end]
                if value in group and _BOUNDED.match(text, at) and _BOUNDED_END.match(text, end):
                    matches.append((at, end, values[False, value]))
                    break
    if names:
        matches += _name_matches(text, names, values)
    if "/" in text:
        matches += _path_matches(text, values)
    if not matches:
        return unit_found
    added = []
    spans = sorted((d.start, d.end) for d in unit_found)
    reach = 0
    # By start, the longer first, so that no two added mentions overlap either.
    for start, end, (category, value) in sorted(matches, key=lambda match: (match[0], -match[1])):
        if start < reach or span_overlaps_any(spans, start, end) or crosses(text_breaks, start, end):
            continue
        added.append(Detection(start, end, category, value))
        reach = end
    if not added:
        return unit_found
    return sorted(unit_found + added, key=lambda d: d.start)


def _path_matches(text, values):
    """The persons' full names written in paths and link addresses, in any case and
    with hyphens, dots or underscores between their words ("patrick-nguyen"), as
    (start, end, (category, value))."""
    persons = {}
    for (any_case, folded), (category, value) in values.items():
        words = _TOKEN.findall(folded) if any_case and category == "PERSON" else ()
        if len(words) > 1:
            persons[tuple(words)] = (category, value)
    if not persons:
        return []
    found = []
    for path in _PATH.finditer(text):
        for word in _SLUG_WORDS.finditer(path.group()):
            key = tuple(_SLUG_SEPARATORS.split(word.group().casefold()))
            if key in persons:
                found.append((path.start() + word.start(), path.start() + word.end(), persons[key]))
    return found


_SLUG_WORDS = re.compile(r"[^\W_]+(?:[-._][^\W_]+)+")
_SLUG_SEPARATORS = re.compile(r"[-._]")


def _name_matches(text, names, values):
    """The whole-word occurrences of the names in text, in any case, as (start, end,
    (category, value)). Only capitalised words can start one (a name the document
    writes in lower case is a common word), and each is looked up once, so a long
    list of names costs no more than a short one."""
    found = []
    reach = 0
    for word in _CAPITALISED_WORD.finditer(text):
        if word.start() < reach:
            continue
        for rest, key in names.get(word.group().casefold(), ()):
            match = rest.match(text, word.end()) if rest else None
            if rest is None or match:
                reach = match.end() if match else word.end()
                found.append((word.start(), reach, values[True, key]))
                break
    return found
