"""Which of the pipeline's entities name someone or somewhere: entities cut where a
hidden line break or a unit boundary runs through them, and words that name no one."""

import bisect
import functools
import re

from zara_deroru.detection import wording
from zara_deroru.findings import Detection

# What the ends of a part of an entity may carry that belongs to no name.
_EDGE = re.compile(r"^[\s,;:.!?»«\"“”()\[\]–—-]+|[\s,;:.!?»«\"“”()\[\]–—-]+$")
_WORD = re.compile(r"\w+(?:['’-]\w+)*")
_ELIDED = re.compile(r"^[^\W\d_]{1,4}['’](?=\w)")


def cut_at_breaks(found, text, breaks, language):
    """found with every entity that a break runs through cut at its breaks.

    breaks are the sorted positions of text that stand for a line break or a unit
    boundary. The pipeline sees them as spaces and may join the lines around one into
    one entity; each part becomes its own finding, and a part that no longer names
    anything is dropped.
    """
    if not breaks:
        return found
    result = []
    for detection in found:
        first = bisect.bisect_right(breaks, detection.start)
        if first == len(breaks) or breaks[first] >= detection.end or detection.category == "EMAIL":
            result.append(detection)
            continue
        last = bisect.bisect_left(breaks, detection.end)
        bounds = [detection.start, *breaks[first:last], detection.end]
        for start, end in zip(bounds, bounds[1:]):
            part = _trimmed(text, start, end)
            if part and _still_holds(text[part[0]:part[1]], detection.category, language):
                result.append(
                    Detection(part[0], part[1], detection.category, text[part[0]:part[1]], detection.proper)
                )
    return result


def _trimmed(text, start, end):
    """The span of text[start:end] without what its ends carry that is no name, or None."""
    piece = text[start:end]
    match = _EDGE.search(piece)
    head = match.end() if match and match.start() == 0 else 0
    tail = len(piece)
    for match in _EDGE.finditer(piece):
        if match.end() == len(piece) and match.start() >= head:
            tail = match.start()
    return (start + head, start + tail) if head < tail else None


def _still_holds(part, category, language):
    if category == "DATE":
        # A date's part without digits is no date any more.
        return any(character.isdigit() for character in part)
    return is_name(part, language)


@functools.lru_cache(maxsize=1 << 16)
def is_name(value, language):
    """Whether value may name someone or somewhere: it holds a capital, and it is
    not made of the language's titles, salutations, formulas, interjections and
    form labels alone."""
    # Cached: a document names the same people and places over and over.
    # An elided article or particle glued to a word leaves its capital to the name
    # ("baie d'Hudson", "dell'Italia").
    words = [_ELIDED.sub("", word) for word in _WORD.findall(value)]
    # A lone letter is an initial or a grade ("permis B"), not a name.
    if not any(word[0].isupper() and len(word) > 1 for word in words):
        return False
    not_names = wording.not_names(language)
    return " ".join(words).casefold() not in not_names and any(word.casefold() not in not_names for word in words)


def names_only(found, language):
    """found without the persons, places and organisations that name no one, and
    without the salutations, formulas and labels that the pipeline took in at their
    ends ("Bonjour Sophie" is Sophie)."""
    result = []
    for d in found:
        if d.category not in _NAMED:
            result.append(d)
            continue
        bounds = _name_bounds(d.value, language)
        if bounds is None:
            continue
        at, to = bounds
        if (at, to) != (0, len(d.value)):
            d = Detection(d.start + at, d.start + to, d.category, d.value[at:to], d.proper)
        result.append(d)
    return result


@functools.lru_cache(maxsize=1 << 16)
def _name_bounds(value, language):
    """The span of value that names someone, without the edge words and punctuation
    around it, or None where nothing does."""
    edges = wording.edge_words(language)
    words = list(_WORD.finditer(value))
    first, last = 0, len(words)
    while first < last and words[first].group().casefold() in edges:
        first += 1
    while last > first and words[last - 1].group().casefold() in edges:
        last -= 1
    # A title before a name is no part of it, as "M." stays before "[PERSON_2]": "Mme
    # Nathalie Girard" is Nathalie Girard.
    titles = wording.titles(language)
    while last - first > 1 and words[first].group().casefold() in titles and _TITLE_ENDS.fullmatch(
            value, words[first].end(), words[first + 1].start()):
        first += 1
    if first == last:
        return None
    at = words[first].start() if first else len(value) - len(value.lstrip(_PUNCTUATION))
    to = words[last - 1].end() if last < len(words) else len(value.rstrip(_PUNCTUATION))
    return (at, to) if is_name(value[at:to], language) else None


_NAMED = frozenset({"PERSON", "LOCATION", "ORG"})
# What parts a title from the name after it: a space, after its dot if it has one.
_TITLE_ENDS = re.compile(r"\.?\s+")
# What the pipeline leaves at the ends of a name that is no part of it ("Margaux !").
_PUNCTUATION = " ,;:.!?»«\"“”–—"


def relabelled(others, found, text, breaks, language):
    """The persons among others, the entities that the pipeline labels neither person
    nor place: one right before or after a person's name is part of that name
    ("Nastassia" of "Nastassia Kinski"), and one right after a title is a person."""
    if not others:
        return []
    persons = {(d.start, d.end) for d in found if d.category == "PERSON"}
    starts = {start: end for start, end in persons}
    ends = {end: start for start, end in persons}
    titles = wording.titles(language)
    result = []
    for other in others:
        value = other.value
        if not is_name(value, language) or _crosses(breaks, other.start, other.end):
            continue
        gap_after = _SPACES_RUN.match(text, other.end).end()
        gap_before = _before_spaces(text, other.start)
        if gap_after in starts and not _crosses(breaks, other.end, gap_after + 1):
            end = starts[gap_after]
            result.append(Detection(other.start, end, "PERSON", text[other.start:end]))
        elif gap_before in ends and not _crosses(breaks, gap_before - 1, other.start):
            start = ends[gap_before]
            result.append(Detection(start, other.end, "PERSON", text[start:other.end]))
        elif _title(text, other.start) in titles and not _crosses(breaks, other.start - 1, other.start):
            result.append(Detection(other.start, other.end, "PERSON", value))
    return result


_TITLE_BEFORE = re.compile(r"[\w.]+ $")


def _title(text, start):
    match = _TITLE_BEFORE.search(text, max(0, start - 20), start)
    return match.group().strip().casefold() if match else ""


_SPACES_RUN = re.compile(" *")


def _before_spaces(text, at):
    """Where the spaces right before at begin; looked at from at, since a copy of the
    text before it would cost a long text its length for every entity."""
    while at and text[at - 1] == " ":
        at -= 1
    return at


def _crosses(breaks, start, end):
    index = bisect.bisect_left(breaks, start)
    return index < len(breaks) and breaks[index] < end


def proper_only(found, text, breaks):
    """found without the entities that hold no proper-noun token and no capital but at
    a sentence's or a line's start ("Auscultation :" opening a line names nothing), and
    without the one-word persons that hold no proper-noun token wherever they stand
    ("Réunion avec Claire Dubois", "la Surprise de l'année"). Persons of more than one
    word keep theirs, and a one-word person dropped here may still be a name called out
    ("— Margaux !", see addressed); the lists of wording catch the words that name no
    one. A value that the document uses as a name elsewhere is that name here too, as
    every mention of a found value is."""
    result = []
    for d in found:
        words = len(_WORD.findall(d.value))
        if d.proper or d.category == "PERSON" and words > 1 or _capital_inside_sentence(d, text, breaks) and (
                words > 1 or d.category != "PERSON"):
            result.append(d)
    return result


def _capital_inside_sentence(detection, text, breaks):
    for word in _WORD.finditer(detection.value):
        if not word.group()[0].isupper():
            continue
        at = detection.start + word.start()
        before = _before_spaces(text, at)
        if before > 0 and text[before - 1] not in _SENTENCE_ENDS and not _crosses(breaks, before, at):
            return True
    return False


_SENTENCE_ENDS = ".!?:;«»\"“”—–-…*#>(["


# What opens a line of dialogue, and the quotation marks that open and close speech.
_DIALOGUE_DASHES = "—–"
_QUOTES = (("«", "»"), ("„", "“"), ("“", "”"), ("‹", "›"))
# Spaces a text may hold before a mark, as French sets "Porthos !".
_SPACES = " \u00a0\u202f"
_SENTENCE_END = ".!?…"
_SPEECH_REACH = 400
_DIALOGUE_MARKS = _DIALOGUE_DASHES + '"' + "".join(opening for opening, _ in _QUOTES)


def addressed(candidates, text, breaks, language, spoken=False):
    """The persons among candidates (places, entities labelled neither person nor place,
    and proper nouns of no entity) that dialogue calls out or sets off at a sentence's
    start: "— Eugénie, dit-il", "— J'en avais quatre. Gaston, le plus jeune…", "Merci,
    Aramis." A place counts only where nothing but a call fits ("Viens, Porthos !").
    Dialogue is a line opened by a dash, or speech inside quotation marks on its line;
    spoken says that the whole text is speech, as a subtitle cue is."""
    # Dialogue needs a dash or a quotation mark, which most texts lack.
    if not spoken and not any(mark in text for mark in _DIALOGUE_MARKS):
        return []
    result = []
    for candidate in candidates:
        start, end = candidate.start, candidate.end
        if len(_WORD.findall(candidate.value)) > 3 or not is_name(candidate.value, language):
            continue
        # Dialogue is read on the line, as far back as a long line's speech goes.
        reach = max(0, start - _SPEECH_REACH)
        line = max(text.rfind("\n", reach, start), _break_before(breaks, start), reach - 1) + 1
        speech = text[line:start]
        if not spoken and not _in_dialogue(speech):
            continue
        before = speech.rstrip(_SPACES)[-1:]
        after = text[end:end + 4].lstrip(_SPACES)[:1]
        if candidate.category == "LOCATION":
            # A place only where nothing but a call fits: "Viens, Porthos !".
            called = before == "," and after in "!?"
        else:
            called = (after in ",!?…" and (before in _SENTENCE_END + ",:" + _DIALOGUE_DASHES or _opens(before))
                      or before == "," and after in ".»”\"")
        if called:
            result.append(Detection(start, end, "PERSON", candidate.value))
    return result


def _break_before(breaks, at):
    index = bisect.bisect_left(breaks, at)
    return breaks[index - 1] if index else -1


def _in_dialogue(speech):
    """Whether the line up to a name, speech, opens with a dash or an open quotation."""
    if speech.lstrip(_SPACES)[:1] in _DIALOGUE_DASHES and speech.strip(_SPACES):
        return True
    return speech.count('"') % 2 == 1 or any(speech.count(o) > speech.count(c) for o, c in _QUOTES)


def _opens(mark):
    return mark == '"' or any(mark == opening for opening, _ in _QUOTES)


# A dose right after a word makes it a drug or a product: "Kardégic 75 mg".
_DOSE = re.compile(r"[ \u00a0]*\d+(?:[.,]\d+)?[ \u00a0]*(?:mg|g|µg|mcg|ml|mL|UI|ui)(?!\w)")


def terms_only(found, text, language):
    """found without the names that are terms: a drug or product with its dose after it,
    or the first words of a label or term of the language that the text goes on to
    write whole ("Service" of "Service clients", "Personne" of "Personne à prévenir")."""
    labels = _labels_by_first_word(language)
    result = []
    for d in found:
        if d.category in _NAMED and (_DOSE.match(text, d.end) or _opens_label(d, text, labels)):
            continue
        result.append(d)
    return result


def _opens_label(detection, text, labels):
    folded = detection.value.casefold()
    for label in labels.get(folded.split(" ", 1)[0], ()):
        if label.startswith(folded) and text[detection.start:detection.start + len(label)].casefold() == label:
            return len(label) > len(folded)
    return False


@functools.cache
def _labels_by_first_word(language):
    """The language's labels and formulas of several words, by their first word."""
    labels = {}
    for entry in wording.not_names(language):
        if " " in entry:
            labels.setdefault(entry.split(" ", 1)[0], []).append(entry)
    return labels
