"""National and personal identifiers, as ID findings: each checked by its check digit or
letter where it has one, by its ranges where it has none, and the weaker shapes only next
to a word of the language that names them."""

import re

from zara_deroru.detection.recognisers import Recogniser, every_language, same_quick

# Digits and letters glued to the candidate belong to something longer. Each pattern
# opens with its first character and looks behind it after: a pattern that opens with a
# look behind is tried at every position of a text, one that opens with a digit only
# where one stands.
_BEFORE = r"(?<![\w.,/+-]{})"


def _opening(first):
    """The first character of a candidate, not glued to what stands before it."""
    return first + _BEFORE.format(first)


_CLOSE = r"(?![\w/+-]|[.,]\d)"
_SPACING = re.compile(r"[\s.-]")


def _compact(match):
    return _SPACING.sub("", match.group()).upper()


# French social security number: sex, year, month, department (2A and 2B in Corsica),
# commune, order and a key of 97 less the number mod 97. Written whole or in its groups.
_NIR = re.compile(
    _opening("[12]") + r"(?P<gap>[ ]?)\d{2}(?P=gap)(?:0[1-9]|1[0-2]|[2-9]\d)(?P=gap)(?:\d{2}|2[AB])(?P=gap)"
    r"\d{3}(?P=gap)\d{3}(?P=gap)\d{2}" + _CLOSE
)


def _is_nir(match, language):
    compact = _compact(match)
    body = compact[:13].replace("2A", "19").replace("2B", "18")
    return 97 - int(body) % 97 == int(compact[13:])


# German tax identification number: eleven digits, the first no zero, one digit of the
# first ten written twice or three times, and an ISO 7064 MOD 11,10 check digit; eleven
# digits are common, so it needs a word that names it.
_STEUER_ID = re.compile(_opening("[1-9]") + r"\d(?P<gap>[ ]?)\d{3}(?P=gap)\d{3}(?P=gap)\d{3}" + _CLOSE)


def _is_steuer_id(match, language):
    digits = _compact(match)
    counts = sorted((digits[:10].count(d) for d in set(digits[:10])), reverse=True)
    if counts[0] not in (2, 3) or counts[1] != 1:
        return False
    if counts[0] == 3 and re.search(r"(\d)\1\1", digits[:10]):
        return False
    product = 10
    for digit in digits[:10]:
        total = (int(digit) + product) % 10 or 10
        product = total * 2 % 11
    return (11 - product) % 10 == int(digits[10])


# Spanish DNI (eight digits) and NIE (X, Y or Z and seven digits), each with the letter
# of the number mod 23.
_DNI = re.compile(_opening(r"[\dXYZ]") + r"(?:(?<=[XYZ])[- ]?\d{7}|(?<=\d)\d{7})[- ]?[A-Z](?![\w-])")
_DNI_LETTERS = "TRWAGMYFPDXBNJZSQVHLCKE"


def _is_dni(match, language):
    compact = _compact(match)
    number = str("XYZ".index(compact[0])) + compact[1:-1] if compact[0] in "XYZ" else compact[:-1]
    return _DNI_LETTERS[int(number) % 23] == compact[-1]


# Italian codice fiscale: surname and name letters, year, month letter, day (plus 40 for
# women), commune, check letter; in a code given twice the last digits became letters.
_OMOCODE = "LMNPQRSTUV"
_CF_DIGIT = rf"[\d{_OMOCODE}]"
_CODICE_FISCALE = re.compile(
    r"[A-Z](?<![\w-][A-Z])[A-Z]{5}" + _CF_DIGIT * 2 + r"[ABCDEHLMPRST]" + _CF_DIGIT * 2
    + r"[A-Z]" + _CF_DIGIT * 3 + r"[A-Z](?![\w-])",
    re.IGNORECASE,
)
_CF_ODD = [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]


def _cf_value(character):
    return int(character) if character.isdigit() else ord(character) - ord("A")


def _is_codice_fiscale(match, language):
    code = match.group().upper()
    day = "".join(str(_OMOCODE.index(c)) if c in _OMOCODE else c for c in code[9:11])
    if not (1 <= int(day) <= 31 or 41 <= int(day) <= 71):
        return False
    total = sum(_CF_ODD[_cf_value(c)] for c in code[0:15:2]) + sum(_cf_value(c) for c in code[1:15:2])
    return chr(ord("A") + total % 26) == code[15]


# UK National Insurance number: two prefix letters from the allowed ones, six digits and
# a suffix letter A to D; the prefixes that were never issued are left out.
_NINO = re.compile(
    r"[A-CEGHJ-PR-TW-Z](?<![\w-][A-Z])[A-CEGHJ-NPR-TW-Z] ?\d{2} ?\d{2} ?\d{2} ?[A-D](?![\w-])"
)
_NINO_UNUSED = frozenset({"BG", "GB", "KN", "NK", "NT", "TN", "ZZ"})


def _is_nino(match, language):
    return match.group()[:2] not in _NINO_UNUSED


# NHS number: ten digits, in groups of three, three and four, whose mod 11 check holds.
_NHS = re.compile(_opening(r"\d") + r"\d{2}(?P<gap>[ -]?)\d{3}(?P=gap)\d{4}" + _CLOSE)


def _is_nhs(match, language):
    digits = _compact(match)
    check = 11 - sum(int(d) * w for d, w in zip(digits[:9], range(10, 1, -1))) % 11
    return check != 10 and check % 11 == int(digits[9])


# US social security number: area, group and serial, none of them zero, the area neither
# 666 nor 900 and up. The hyphenated writing is its own; spaced or bare, it needs context.
_SSN_PARTS = _opening(r"\d") + r"\d\d(?<!000)(?<!666)(?<!9\d\d)(?P<gap>%s)(?!00)\d{2}(?P=gap)(?!0000)\d{4}"
_SSN = re.compile(_SSN_PARTS % "-" + _CLOSE)
_SSN_OTHER = re.compile(_SSN_PARTS % " ?" + _CLOSE)

# Passport numbers: six to nine letters and digits with at least one digit, right after
# a word that names a passport.
_PASSPORT = re.compile(r"(?<![\w-])(?=[A-Z]{0,8}\d)[A-Z0-9]{6,9}(?![\w-])")


# A digit run as long as the shortest numeric identifier, or a capital right before a
# digit: one of them stands in every text that holds an identifier.
_QUICK = re.compile(r"\d{2}[ -]?\d{2}|[A-Z] ?\d")


def _identifier(shape, valid=None, needs_context=False, raising="identifier_words"):
    return Recogniser("ID", every_language(shape), same_quick(_QUICK), valid, raising, needs_context, "not_identifiers")


RECOGNISERS = (
    _identifier(_NIR, _is_nir),
    _identifier(_STEUER_ID, _is_steuer_id, needs_context=True),
    _identifier(_DNI, _is_dni),
    _identifier(_CODICE_FISCALE, _is_codice_fiscale),
    _identifier(_NINO, _is_nino),
    _identifier(_NHS, _is_nhs, needs_context=True),
    _identifier(_SSN),
    _identifier(_SSN_OTHER, needs_context=True),
    _identifier(_PASSPORT, needs_context=True, raising="passport_words"),
)
