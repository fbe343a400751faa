"""The record of one kind of pattern that the detector looks for, and its search.

A recogniser is a shape, a quick test that every text holding the shape passes, a check
of a candidate (its check digits, its ranges), and the words of each language before a
candidate that make it this kind or something else. Each kind's module holds its own;
the words are lists of data/<language>.json.
"""

import functools
import re
from collections.abc import Callable
from dataclasses import dataclass
from typing import Optional

from zara_deroru.detection import wording
from zara_deroru.findings import Detection

# How far before a candidate a word that names it may stand: a label, its colon and a
# short phrase such as "numéro de passeport : ". A word that makes it something else
# stands right before it ("Commande n° ").
_RAISING_WINDOW = 40
_LOWERING_WINDOW = 24


@dataclass(frozen=True)
class Recogniser:
    """kind is the findings' category; shape gives the patterns of a language, none where
    the kind is not looked for in it. A pattern whose first character is rare is tried
    only where one stands, so the patterns open with one where they can. quick gives the
    pattern of a language, if any, that every text holding a match holds: most texts
    hold none, and one search of it costs far less than the shapes' searches; with
    from_quick, no match starts before its first hit either, and the search starts there.
    valid checks a match in a language (its check digits, its ranges).

    raising names the word list of the language that makes a candidate this kind, and
    lowering the list that makes it something else (an order, an invoice, a book): of
    the two, the word nearer before the candidate decides. With needs_context, a
    candidate counts only after a word that raises it."""

    kind: str
    shape: Callable[[str], tuple[re.Pattern, ...]]
    quick: Callable[[str], Optional[re.Pattern]] = lambda language: None
    valid: Optional[Callable[[re.Match, str], bool]] = None
    raising: Optional[str] = None
    needs_context: bool = False
    lowering: Optional[str] = None
    from_quick: bool = False

    def find(self, text: str, language: str, hits: Optional[dict] = None) -> list[Detection]:
        """The findings of this kind in text, written in language. hits holds the first
        hit of each quick test searched in text before, which recognisers share."""
        patterns = self.shape(language)
        if not patterns:
            return []
        quick = self.quick(language)
        if quick is not None:
            hits = {} if hits is None else hits
            if quick not in hits:
                hits[quick] = quick.search(text)
            hit = hits[quick]
            if hit is None:
                return []
        at = hit.start() if self.from_quick else 0
        found = []
        for pattern in patterns:
            if self.needs_context:
                matches = _after_words(text, pattern, _words(language, self.raising))
            else:
                matches = pattern.finditer(text, at)
            for match in matches:
                if self.valid is not None and not self.valid(match, language):
                    continue
                start = match.start()
                raised = _last_word_end(text, start, _RAISING_WINDOW, self.raising, language)
                lowered = _last_word_end(text, start, _LOWERING_WINDOW, self.lowering, language)
                if lowered > raised or (self.needs_context and raised < 0):
                    continue
                found.append(Detection(start, match.end(), self.kind, match.group()))
        return found


def find_all(recognisers, text: str, language: str) -> list[Detection]:
    """The findings of every recogniser in text, in the recognisers' order; a value that
    two recognisers of its kind find counts once."""
    found = {}
    hits = {}
    for recogniser in recognisers:
        for detection in recogniser.find(text, language, hits):
            found.setdefault((detection.start, detection.end, detection.category), detection)
    return list(found.values())


def every_language(pattern: re.Pattern) -> Callable[[str], tuple[re.Pattern, ...]]:
    """The shape of a pattern that is looked for in every language."""
    patterns = (pattern,)
    return lambda language: patterns


def same_quick(pattern: re.Pattern) -> Callable[[str], re.Pattern]:
    """The quick test of a kind whose quick pattern is one in every language."""
    return lambda language: pattern


# Longer than any value of a kind that needs a word before it.
_LONGEST = 40


def _after_words(text, pattern, words):
    """The matches of pattern that start within the window after a word: a kind that
    needs one is looked for only there, which most texts never hold."""
    if words is None:
        return
    reach = 0
    for word in words.finditer(text):
        start = max(word.end(), reach)
        stop = word.end() + _RAISING_WINDOW
        while start < stop:
            # Searched within a bounded stretch, then matched again in the whole text, so
            # that what follows the stretch still decides where a match may end.
            near = pattern.search(text, start, min(len(text), stop + _LONGEST))
            if near is None or near.start() >= stop:
                break
            match = pattern.match(text, near.start())
            start = near.start() + 1
            if match is not None:
                yield match
                start = reach = max(match.end(), start)
        reach = max(reach, stop)


def _last_word_end(text, at, window, list_name, language):
    """Where the last word of the list that ends within window before at ends, or -1."""
    words = _words(language, list_name) if list_name else None
    if words is None:
        return -1
    ends = [match.end() for match in words.finditer(text, max(0, at - window), at)]
    return ends[-1] if ends else -1


@functools.cache
def _words(language, list_name):
    """The words of a list of the language, as whole words in any case; None for none.

    The pattern opens with the words' first letters and reads the rest of each word
    after its own: a pattern that opens with a look behind, or with words in any case,
    is tried at every position of a text, one that opens with a set of letters only
    where one of them stands, which is some four times quicker over a long text."""
    words = sorted(wording.words(language).get(list_name, ()), key=len, reverse=True)
    if not words:
        return None
    firsts = "".join(sorted({case for word in words for case in (word[0].lower(), word[0].upper())}))
    first = f"[{re.escape(firsts)}]"
    rests = "|".join(f"(?<={re.escape(word[0])}){re.escape(word[1:])}" for word in words)
    return re.compile(rf"{first}(?<!\w{first})(?i:{rests})(?!\w)")
