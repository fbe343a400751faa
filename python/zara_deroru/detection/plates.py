"""Vehicle registration plates in each country's current format, as PLATE findings: the
exact modern shape of the language's countries on its own, the looser writings only
right after a word of the language that names a plate."""

import re

from zara_deroru.detection.recognisers import Recogniser, same_quick

# Letters that the countries leave out of their series, for being taken for digits.
_FR = "A-HJ-NP-TV-Z"  # no I, O, U
_IT = "A-HJ-NPR-TV-Z"  # no I, O, Q, U
_ES = "BCDFGHJKLMNPRSTVWXYZ"  # consonants, no Ñ or Q
_UK = "A-HJ-PR-Y"  # no I, Q, Z among the first two

# France since 2009: AB-123-CD, written with spaces where a context word says so.
_FRANCE = rf"[{_FR}](?<![\w-][{_FR}])[{_FR}]-\d{{3}}-[{_FR}]{{2}}(?![\w-])"
_FRANCE_SPACED = rf"[{_FR}](?<![\w-][{_FR}])[{_FR}] ?\d{{3}} ?[{_FR}]{{2}}(?![\w-])"
# Germany: district of one to three letters, one or two letters, one to four digits, and
# E or H for electric and historic cars: M-AB 1234, B AB 123E.
_GERMANY = r"[A-ZÄÖÜ](?<![\w-][A-ZÄÖÜ])[A-ZÄÖÜ]{0,2}-[A-Z]{1,2} [1-9]\d{0,3}[EH]?(?![\w-])"
_GERMANY_SPACED = r"[A-ZÄÖÜ](?<![\w-][A-ZÄÖÜ])[A-ZÄÖÜ]{0,2}[ -][A-Z]{1,2}[ -]?[1-9]\d{0,3}[EH]?(?![\w-])"
# Spain since 2000: four digits and three consonants, 1234 BCD.
_SPAIN = rf"\d(?<![\w.,-]\d)\d{{3}}[ -]?[{_ES}]{{3}}(?![\w-])"
# Italy since 1994: AB 123 CD, often written without spaces.
_ITALY = rf"[{_IT}](?<![\w-][{_IT}])[{_IT}] ?\d{{3}} ?[{_IT}]{{2}}(?![\w-])"
# Great Britain since 2001: area letters, the age digits, three letters: AB12 CDE.
_BRITAIN = rf"[{_UK}](?<![\w-][{_UK}])[{_UK}](?:0[2-9]|[1-7]\d) ?[A-HJ-PR-Z]{{3}}(?![\w-])"

_EXACT = {"fr": (_FRANCE,), "de": (_GERMANY,), "es": (_SPAIN,), "it": (_ITALY,), "en": (_BRITAIN,)}
_WITH_WORD = (_FRANCE_SPACED, _GERMANY_SPACED, _SPAIN, _ITALY, _BRITAIN)


def _compiled(patterns):
    return tuple(re.compile(pattern) for pattern in patterns)


_EXACT_PATTERNS = {language: _compiled(patterns) for language, patterns in _EXACT.items()}
_WORD_PATTERNS = _compiled(_WITH_WORD)
# A capital or a digit right before a digit or a capital across at most a hyphen or a
# space: the middle of every plate.
_QUICK = re.compile(r"[A-Z][ -]?\d|\d[ -]?[A-Z]")

RECOGNISERS = (
    Recogniser("PLATE", lambda language: _EXACT_PATTERNS.get(language, ()), same_quick(_QUICK),
               lowering="not_identifiers"),
    Recogniser("PLATE", lambda language: _WORD_PATTERNS, same_quick(_QUICK), raising="plate_words", needs_context=True,
               lowering="not_identifiers"),
)
