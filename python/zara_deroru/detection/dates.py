"""Dates written with digits or with the month names of a language."""

import calendar
import functools
import re
from dataclasses import dataclass

from zara_deroru.detection.recognisers import Recogniser, every_language, find_all, same_quick

@dataclass(frozen=True)
class DateWords:
    """How one language writes dates with month names.

    months holds, for January to December, the names of the month: full names, and
    abbreviations ending in a dot, which the text may leave out.
    """

    months: tuple[tuple[str, ...], ...]
    day_joint: str
    year_joint: str
    capitalised: bool = False
    month_first: bool = False


DATE_WORDS = {
    "en": DateWords(
        (("January", "Jan."), ("February", "Feb."), ("March", "Mar."), ("April", "Apr."),
         ("May",), ("June", "Jun."), ("July", "Jul."), ("August", "Aug."),
         ("September", "Sept.", "Sep."), ("October", "Oct."), ("November", "Nov."),
         ("December", "Dec.")),
        day_joint=r"(?:st|nd|rd|th)?\s+(?:of\s+)?",
        year_joint=r",?\s+",
        capitalised=True,
        month_first=True,
    ),
    "de": DateWords(
        (("Januar", "Jänner", "Jan.", "Jän."), ("Februar", "Feber", "Feb."), ("März", "Mär.", "Mrz."),
         ("April", "Apr."), ("Mai",), ("Juni", "Jun."), ("Juli", "Jul."), ("August", "Aug."),
         ("September", "Sept.", "Sep."), ("Oktober", "Okt."), ("November", "Nov."),
         ("Dezember", "Dez.")),
        day_joint=r"(?:\.\s*|\s+)",
        year_joint=r",?\s+",
        capitalised=True,
    ),
    "es": DateWords(
        (("enero", "ene."), ("febrero", "feb."), ("marzo", "mar."), ("abril", "abr."),
         ("mayo", "may."), ("junio", "jun."), ("julio", "jul."), ("agosto", "ago."),
         ("septiembre", "setiembre", "sept.", "sep.", "set."), ("octubre", "oct."),
         ("noviembre", "nov."), ("diciembre", "dic.")),
        day_joint=r"(?:\.?[º°ª])?\s+(?:de\s+)?",
        year_joint=r",?\s+(?:del?\s+)?",
    ),
    "fr": DateWords(
        (("janvier", "janv."), ("février", "fevrier", "févr.", "fevr.", "fév."), ("mars",),
         ("avril", "avr."), ("mai",), ("juin",), ("juillet", "juil."), ("août", "aout"),
         ("septembre", "sept."), ("octobre", "oct."), ("novembre", "nov."),
         ("décembre", "decembre", "déc.", "dec.")),
        day_joint=r"(?:er|re)?\s+",
        year_joint=r"\s+",
    ),
    "it": DateWords(
        (("gennaio", "gen."), ("febbraio", "feb."), ("marzo", "mar."), ("aprile", "apr."),
         ("maggio", "mag."), ("giugno", "giu."), ("luglio", "lug."), ("agosto", "ago."),
         ("settembre", "sett.", "set."), ("ottobre", "ott."), ("novembre", "nov."),
         ("dicembre", "dic.")),
        day_joint=r"[º°]?\s+",
        year_joint=r",?\s+(?:del\s+)?",
    ),
}

# Numbers glued to a word, a dot, a slash or a decimal comma belong to something else:
# versions (3.8.0), section numbers (1.2.3), ratios (120/80), quantities (12,5).
_NUMBER_START = r"(?<![\w./])(?<!\d[,-])"
_NUMBER_END = r"(?!\w|[.,/-]\d)"
_DAY = r"(?P<day>\d{1,2})"
_YEAR = r"(?P<year>\d{4})" + _NUMBER_END

NUMERIC_DATE = re.compile(
    _NUMBER_START + r"(?P<first>\d{1,2})(?P<sep>[./-])(?P<second>\d{1,2})(?P=sep)(?P<year>\d{4}|\d{2})"
    + _NUMBER_END
)
ISO_DATE = re.compile(
    _NUMBER_START + r"(?P<year>\d{4})(?P<sep>[-/])(?P<month>\d{1,2})(?P=sep)(?P<day>\d{1,2})" + _NUMBER_END
)
# What both hold from their first separator on; a pattern that opens with a separator is
# tried only where one stands, while theirs are tried at every position of a text.
_DIGIT_DATE_SHAPE = re.compile(r"[./-]\d{1,2}[./-]\d")


def _month_names(words):
    """Alternatives of every month name, longest first; abbreviations with an optional dot."""
    names = sorted((name for names in words.months for name in names), key=len, reverse=True)
    alternatives = []
    for name in names:
        stem = re.escape(name.rstrip("."))
        # Capitalised languages write "may" and "march" in lower case as other words.
        alternative = f"{stem[0]}(?i:{stem[1:]})" if words.capitalised else f"(?i:{stem})"
        alternatives.append(alternative + (r"\.?" if name.endswith(".") else ""))
    return f"(?P<month>{'|'.join(alternatives)})(?!\\w)"


@functools.cache
def _written_patterns(language):
    """The month names of a language, which every written date holds, and the patterns of
    its written dates; compiled for the languages in use only."""
    words = DATE_WORDS.get(language)
    if words is None:
        return None, ()
    month = _month_names(words)
    patterns = [
        r"(?<![\w.,])(?:" + _DAY + words.day_joint + ")?" + month
        + "(?:" + words.year_joint + _YEAR + ")?"
    ]
    if words.month_first:
        patterns.append(
            r"(?<![\w.,])" + month + r"\s+(?:the\s+)?" + _DAY + r"(?:st|nd|rd|th)?(?!\w)"
            + "(?:" + words.year_joint + _YEAR + ")?"
        )
    return re.compile(month), [re.compile(pattern) for pattern in patterns]


# Month numbers by language and lower-cased name; abbreviations without their dot.
_MONTH_NUMBERS = {
    language: {
        name.rstrip(".").casefold(): number
        for number, names in enumerate(words.months, start=1)
        for name in names
    }
    for language, words in DATE_WORDS.items()
}
_ABBREVIATIONS = {
    language: {name.rstrip(".").casefold() for names in words.months for name in names if name.endswith(".")}
    for language, words in DATE_WORDS.items()
}


def find_dates(text, language):
    """Dates written with digits or with a month name of the language, as DATE findings.

    A date needs a day and a month or a month and a year, so a bare year or month never
    counts. Numbers are read day first; English also reads them month first. Languages
    without a table of month names get only the dates written with digits.
    """
    return find_all(RECOGNISERS, text, language)


def _is_numeric_date(match, language):
    first, second, year = match["first"], match["second"], match["year"]
    # Two-digit years after dots look like versions (1.2.10, 3.10.12) unless padded (01.02.10).
    if match["sep"] == "." and len(year) == 2 and min(len(first), len(second)) < 2:
        return False
    readings = [(first, second), (second, first)] if language == "en" else [(first, second)]
    return any(_is_date(day, month, year) for day, month in readings)


def _is_written_date(match, language):
    day, name, year = match["day"], match["month"], match["year"]
    if not (day or year):
        return False
    stem = name.rstrip(".").casefold()
    # An abbreviation without its dot is often a word of its own ("1 set"), so it
    # counts only with a year.
    if stem in _ABBREVIATIONS[language] and not name.endswith(".") and not year:
        return False
    return _is_date(day or 1, _MONTH_NUMBERS[language][stem], year)


def _is_date(day, month, year):
    """Whether day and month (numbers or digit strings) exist; a two-digit or missing
    year allows 29 February."""
    day, month = int(day), int(month)
    if year is not None and len(year) == 4:
        full_year = int(year)
        if not 1000 <= full_year <= 2999:
            return False
    else:
        full_year = 2000
    return 1 <= month <= 12 and 1 <= day <= calendar.monthrange(full_year, month)[1]


# A month name alone is found far more quickly than a written date, and most texts hold none.
RECOGNISERS = (
    Recogniser("DATE", every_language(NUMERIC_DATE), same_quick(_DIGIT_DATE_SHAPE), _is_numeric_date),
    Recogniser("DATE", every_language(ISO_DATE), same_quick(_DIGIT_DATE_SHAPE),
               lambda match, language: _is_date(match["day"], match["month"], match["year"])),
    Recogniser("DATE", lambda language: _written_patterns(language)[1], lambda language: _written_patterns(language)[0],
               _is_written_date),
)
