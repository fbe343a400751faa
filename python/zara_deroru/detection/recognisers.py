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

    def find(self, text: str, language: str) -> list[Detection]:
        """The findings of this kind in text, written in language."""
        patterns = self.shape(language)
        if not patterns:
            return []
        quick = self.quick(language)
        hit = quick.search(text) if quick is not None else None
        if quick is not None and hit is None:
            return []
        at = hit.start() if self.from_quick else 0
        found = []
        for pattern in patterns:
            for match in pattern.finditer(text, at):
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
    for recogniser in recognisers:
        for detection in recogniser.find(text, language):
            found.setdefault((detection.start, detection.end, detection.category), detection)
    return list(found.values())


def every_language(pattern: re.Pattern) -> Callable[[str], tuple[re.Pattern, ...]]:
    """The shape of a pattern that is looked for in every language."""
    patterns = (pattern,)
    return lambda language: patterns


def same_quick(pattern: re.Pattern) -> Callable[[str], re.Pattern]:
    """The quick test of a kind whose quick pattern is one in every language."""
    return lambda language: pattern


def _last_word_end(text, at, window, list_name, language):
    """Where the last word of the list that ends within window before at ends, or -1."""
    words = _words(language, list_name) if list_name else None
    if words is None:
        return -1
    ends = [match.end() for match in words.finditer(text, max(0, at - window), at)]
    return ends[-1] if ends else -1


@functools.cache
def _words(language, list_name):
    """The words of a list of the language, as whole words in any case; None for none."""
    words = sorted(wording.words(language).get(list_name, ()), key=len, reverse=True)
    if not words:
        return None
    return re.compile(r"(?<!\w)(?i:" + "|".join(re.escape(word) for word in words) + r")(?!\w)")
