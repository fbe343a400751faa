"""Persons that the pipeline tags otherwise or not at all, known by what stands beside
them: a speech verb ("Bertrand répondit", "dit Mimi"), a role or title before them
("l'acteur River Phoenix"), a given name of the shipped lists opening them, or a verb
right after a proper noun that no entity holds ("comme Lemaire cherchait")."""

import re

from zara_deroru.detection import wording
from zara_deroru.detection.names import is_name
from zara_deroru.detection.overlaps import crosses
from zara_deroru.findings import Detection

_WORD = re.compile(r"\w+(?:['’-]\w+)*")
# The word right before a name and the one right after it, on its line: spaces only, or
# an elided article glued to the word before ("l'acteur").
_WORD_BEFORE = re.compile(r"(?:^|(?<=[\s'’—–-]))(\w+)[ \u00a0]+$")
_WORD_AFTER = re.compile(r"[ \u00a0]+(\w+(?:['’]\w+)?)")
_ELISION = re.compile(r"^\w{1,2}['’]")
_BEFORE_REACH = 40
# Longer entities are titles of works and names of events, not persons.
_MOST_WORDS = 4


def untagged(candidates, text, breaks, language, subject):
    """The persons among candidates: entities labelled neither person nor place and
    proper nouns that no entity holds. subject is the category of a proper noun that a
    verb follows."""
    if not candidates:
        return []
    verbs = wording.folded(language, "speech_verbs")
    before_names = wording.folded(language, "roles") | wording.titles(language)
    given = wording.given_names()
    result = []
    for candidate in candidates:
        words = _WORD.findall(candidate.value)
        if not words or len(words) > _MOST_WORDS or not is_name(candidate.value, language):
            continue
        if not all(word[0].isupper() for word in words):
            continue
        before = _word_before(text, candidate.start, breaks)
        after = _word_after(text, candidate.end, breaks)
        if (before in verbs or after in verbs or before in before_names
                or _ELISION.sub("", words[0]).casefold() in given
                or candidate.category == subject):
            result.append(Detection(candidate.start, candidate.end, "PERSON", candidate.value))
    return result


def _word_before(text, start, breaks):
    reach = max(0, start - _BEFORE_REACH)
    match = _WORD_BEFORE.search(text, reach, start)
    if not match or crosses(breaks, match.start(), start):
        return ""
    return _ELISION.sub("", match[1]).casefold()


def _word_after(text, end, breaks):
    match = _WORD_AFTER.match(text, end)
    if not match or crosses(breaks, end, match.end()):
        return ""
    return match[1].casefold()
